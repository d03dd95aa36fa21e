# orvmap: the map page in an embedded browser, kept in a library of its own
# so the browser's build needs stay in one place; orvgui links it for the
# main window's map.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)

add_library(orvmap STATIC
    player/ORVRoutePoint.h
    player/ORVMapWebPage.h
    player/ORVMapWebPage.cpp
    player/ORVMapPage.h
    player/ORVMapPage.cpp
    player/ORVMapPageHost.h
    player/ORVMapPageHost.cpp
    player/ORVMapWindowController.h
    player/ORVMapWindowController.cpp
)
target_link_libraries(orvmap PUBLIC orvcore Qt6::WebEngineWidgets PRIVATE orv_warnings)

# The pages are ours; Leaflet comes from the Debian package and is copied into
# the build tree, never into the repository.
set(ORV_LEAFLET_SOURCE_DIR "/usr/share/javascript/leaflet")
set(ORV_LEAFLET_FILES
    leaflet.js
    leaflet.css
    images/layers.png
    images/layers-2x.png
    images/marker-icon.png
    images/marker-icon-2x.png
    images/marker-shadow.png
)
set(ORV_LEAFLET_BINARY_DIR "${CMAKE_CURRENT_BINARY_DIR}/map/leaflet")
set(ORV_LEAFLET_COPIES)
foreach(file IN LISTS ORV_LEAFLET_FILES)
    if(NOT EXISTS "${ORV_LEAFLET_SOURCE_DIR}/${file}")
        message(FATAL_ERROR "${ORV_LEAFLET_SOURCE_DIR}/${file} is missing: run scripts/setup (libjs-leaflet)")
    endif()
    add_custom_command(OUTPUT "${ORV_LEAFLET_BINARY_DIR}/${file}"
        COMMAND ${CMAKE_COMMAND} -E copy "${ORV_LEAFLET_SOURCE_DIR}/${file}" "${ORV_LEAFLET_BINARY_DIR}/${file}"
        DEPENDS "${ORV_LEAFLET_SOURCE_DIR}/${file}"
        COMMENT "Copying Leaflet's ${file}")
    list(APPEND ORV_LEAFLET_COPIES "${ORV_LEAFLET_BINARY_DIR}/${file}")
endforeach()

qt_add_resources(orvmap "orv_map_pages" PREFIX "/map" BASE "${PROJECT_SOURCE_DIR}/resources/map"
    FILES
    ${PROJECT_SOURCE_DIR}/resources/map/map2.htm
    ${PROJECT_SOURCE_DIR}/resources/map/map2_eng.htm
    ${PROJECT_SOURCE_DIR}/resources/map/map.js
    ${PROJECT_SOURCE_DIR}/resources/map/map.css
)
qt_add_resources(orvmap "orv_map_leaflet" PREFIX "/map/leaflet" BASE "${ORV_LEAFLET_BINARY_DIR}"
    FILES ${ORV_LEAFLET_COPIES})
