# The Debian package, made by CPack from the install rules with /usr as the prefix:
# /usr/lib/vst, /usr/lib/lv2 and /usr/bin. `make dist` runs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv-effects)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orv")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orv effects: four real-time audio effects as VST 2 and LV2 plug-ins")
set(CPACK_PACKAGE_DESCRIPTION "Helicor (feedback transposer), Stratel (steep band filter), Scatra \
(fragment replayer) and Kamora (resonator bank), each in a stereo and a mono build, with the command-line host orvfx.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME "orv-effects_${PROJECT_VERSION}_amd64.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orv effects developers")
# The libraries the installed programs link (as dpkg-shlibdeps finds them): X11, the C++
# runtime, and orvfx's sound and picture file libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libpng16-16 (>= 1.6.2-1), libsndfile1 (>= 1.0.20), libstdc++6 (>= 11), libx11-6")
# The panels' save and load buttons show the desktop's file dialog through one of these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity | kdialog")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The version for the release scripts.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/orv-version.txt CONTENT "${PROJECT_VERSION}\n")
