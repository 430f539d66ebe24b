# Every script's record in one list, sorted and unique, written only when it
# changes: cmake -DOUT=FILE -DRECORDS="a.txt;b.txt" -P merge.cmake. The list
# itself is left out: a record made while an older list was in the asset
# folder names it, one made on a fresh build does not.
set(lines "")
foreach(r ${RECORDS})
  file(STRINGS ${r} some)
  foreach(l ${some})
    if(NOT l MATCHES "^#" AND NOT l MATCHES "\tscene-assets\\.txt$")
      list(APPEND lines "${l}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES lines)
list(SORT lines)
string(REPLACE ";" "\n" body "${lines}")
set(text "# scene<TAB>asset file it opens, over every play-through script (made by the build)\n${body}\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
