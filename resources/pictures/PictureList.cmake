# The picture resources of the family, in one list for the picture generator's build and
# for the Windows resource scripts: the bitmaps and icons every build carries, and the
# builds, each with its own about picture (106) and panel (115).
set(ORV_SHARED_BITMAPS 105 108 109 111 112 113 114 118 119 120 121 122 123 124)
set(ORV_SHARED_ICONS 125 126 127 128 129 130 131 132 133 134)
set(ORV_DELIVERABLES HelicorStereo Helicor StratelStereo Stratel ScatraStereo Scatra KamoraStereo Kamora)
set(ORV_BUILD_BITMAPS 106 115)

# orv_picture_files(<dir> <var>): the files the picture generator writes into <dir>.
function(orv_picture_files dir var)
  set(files "")
  foreach(id IN LISTS ORV_SHARED_BITMAPS)
    list(APPEND files ${dir}/bitmap_${id}.bmp)
  endforeach()
  foreach(id IN LISTS ORV_SHARED_ICONS)
    list(APPEND files ${dir}/icon_${id}.bmp)
  endforeach()
  foreach(d IN LISTS ORV_DELIVERABLES)
    foreach(id IN LISTS ORV_BUILD_BITMAPS)
      list(APPEND files ${dir}/${d}_bitmap_${id}.bmp)
    endforeach()
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()
