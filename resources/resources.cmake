# The artwork and the compiled translations of the player window, built into orvgui.
set(ORV_IMAGES
    ${CMAKE_CURRENT_LIST_DIR}/images/bottom-background.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/car_alwa.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/car_event.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/car_motion.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/ci_no_bg_ace.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/event_next.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/event_previous.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/head_capture.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/head_clock.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/head_fullscreen.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/head_open.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/head_print.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/head_quit.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/head_settings.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/icon_pause_n.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/icon_play_n.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/information_n.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/information_p.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/jump_backward.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/jump_forward.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/orv-companion.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/record_n.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/record_p.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/size_down.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/size_up.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/speed_down.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/speed_up.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/v1.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/v1_front_logo.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/volume_down.svg
    ${CMAKE_CURRENT_LIST_DIR}/images/volume_up.svg
)
qt_add_resources(orvgui "orv_images" PREFIX "/" BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES ${ORV_IMAGES})

# Texts are looked up by ID; orv_en holds the English texts, orv_ko the Korean ones.
# They live in orvcore so that orv-cli speaks the same words as the windows.
qt_add_lrelease(orvcore
    TS_FILES ${PROJECT_SOURCE_DIR}/translations/orv_en.ts ${PROJECT_SOURCE_DIR}/translations/orv_ko.ts
    OPTIONS -idbased
    QM_FILES_OUTPUT_VARIABLE ORV_QM_FILES)
qt_add_resources(orvcore "orv_translations" PREFIX "/i18n" BASE "${CMAKE_CURRENT_BINARY_DIR}"
    FILES ${ORV_QM_FILES})
