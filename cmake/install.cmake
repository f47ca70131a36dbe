# Where `cmake --install` puts the plug-ins and orvfx, below CMAKE_INSTALL_PREFIX (DESTDIR
# honoured): VST 2 libraries in lib/vst, LV2 bundles in lib/lv2, orvfx in bin. The three
# folders are read when the install runs, so a per-user install can name others:
#   cmake -DORV_VST_DIR=.vst -DORV_LV2_DIR=.lv2 -DORV_BIN_DIR=.local/bin
#         -DCMAKE_INSTALL_PREFIX=$HOME -P build/cmake_install.cmake
install(CODE [[
  foreach(folder_and_default IN ITEMS "ORV_VST_DIR;lib/vst" "ORV_LV2_DIR;lib/lv2" "ORV_BIN_DIR;bin")
    list(GET folder_and_default 0 folder)
    if(NOT DEFINED ${folder})
      list(GET folder_and_default 1 ${folder})
    endif()
  endforeach()
]])

install(TARGETS ${ORV_PLUGINS} LIBRARY DESTINATION "\${ORV_VST_DIR}" NAMELINK_SKIP)
if(TARGET orvfx)
  install(TARGETS orvfx RUNTIME DESTINATION "\${ORV_BIN_DIR}")
endif()

# LV2 bundles: every <Name>.lv2 folder the build made in lv2/, looked up when the install
# runs, so whatever bundles exist are installed and nothing needs naming here.
install(CODE "
  file(GLOB bundles LIST_DIRECTORIES true \"${CMAKE_BINARY_DIR}/lv2/*.lv2\")
  list(SORT bundles)
  if(bundles)
    file(INSTALL \${bundles} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${ORV_LV2_DIR}\" USE_SOURCE_PERMISSIONS)
  endif()
")
