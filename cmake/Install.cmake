# Installation: the two programs, the desktop entry, the AppStream metainfo and
# the icon in the hicolor theme, in the standard places under the prefix; and
# the Debian package made from them with `cpack -G DEB`.
include(GNUInstallDirs)

# `cmake --install` and cpack take what is built; they never start building
# the whole tree (tests, benchmarks) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ORV_HOMEPAGE_URL "https://orvcompanion.org" CACHE STRING
    "The project's web address, named in the AppStream metainfo")
set(ORV_SCREENSHOT_URL "${ORV_HOMEPAGE_URL}/docs/images/player.png" CACHE STRING
    "Where software centres fetch the player's screenshot (docs/images/player.png)")
# The date of the release named by project(VERSION); change both together.
set(ORV_RELEASE_DATE "2026-12-12")
set(ORV_APPSTREAM_ID "org.orvcompanion.ORVCompanion")

install(TARGETS orv-companion orv-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# orv-cli's export, which it runs from here (src/cli/CMakeLists.txt).
install(TARGETS orv-cli-export RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orv-companion)

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/orv-companion.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/${ORV_APPSTREAM_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${ORV_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ORV_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG the window uses, and fixed sizes drawn from it at build
# time by Qt's own SVG renderer.
set(ORV_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/images/orv-companion.svg)
install(FILES ${ORV_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

add_executable(orv-iconpng ${PROJECT_SOURCE_DIR}/tools/iconpng/orv-iconpng.cpp)
target_link_libraries(orv-iconpng PRIVATE Qt6::Gui Qt6::Svg orv_warnings)
set(ORV_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256)
    set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/orv-companion.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:orv-iconpng> ${ORV_ICON_SVG} ${size} ${png}
        DEPENDS orv-iconpng ${ORV_ICON_SVG}
        COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND ORV_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(orv-icons ALL DEPENDS ${ORV_ICON_PNGS})

# The Debian package. Its dependencies are named by hand, as Debian names the
# run-time packages of what the programs link and run: libVLC and the plugins
# that decode the recordings, the Qt 6 modules, the FFmpeg libraries the clip
# export links, the CUPS client, the card tools (mkfs.fat, mtools, pkexec) and
# a font with Hangul. Leaflet is not among them: the map page carries its own
# copy, taken from libjs-leaflet at build time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv-companion)
set(CPACK_PACKAGE_VENDOR "ORV Companion")
set(CPACK_PACKAGE_CONTACT "ORV Companion developers <dev@orvcompanion.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Player and SD card toolbox for a two-channel car dash camera")
set(CPACK_PACKAGE_DESCRIPTION
    "ORV Companion plays a dash camera's recordings with their GPS and G-sensor data,
shows the route on a map, edits the camera's settings file, sets its clock,
shows and exports its drive records and formats its SD card. orv-cli does the
same from the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORV_HOMEPAGE_URL}")
set(ORV_DEB_DEPENDS
    "libc6 (>= 2.34)" "libstdc++6 (>= 11)" "libgcc-s1 (>= 3.0)"
    "libvlc5 (>= 3.0)" libvlc-bin vlc-plugin-base vlc-plugin-video-output
    "libqt6core6 (>= 6.4.0)" libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6svg6 libqt6printsupport6
    libqt6webenginecore6 libqt6webenginewidgets6 libqt6webchannel6
    libavformat59 libavcodec59 libavfilter8 libswscale6 libswresample4 libavutil57
    libcups2
    dosfstools mtools pkexec
    fonts-noto-cjk)
list(JOIN ORV_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The list above covers every library the programs link (readelf -d), with
# the lowest versions dpkg-shlibdeps finds; running dpkg-shlibdeps itself on
# each package costs ten times the rest of cpack.
# The disk utility the settings window opens, and the desktop's other Qt
# platform plugins (Wayland input methods and themes).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-disk-utility, qt6-qpa-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The debugging symbols stay in the build tree; the package is the programs.
set(CPACK_STRIP_FILES ON)
include(CPack)
