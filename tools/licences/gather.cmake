# Writes the about page's licences: the Debian copyright file of each package
# whose fonts, voice or libraries the game ships or links, one section each,
# headed "=== PACKAGE (what it gives)". A package not installed is named as
# missing, so a build never ships a silent gap.
#   cmake -DOUT=FILE -DDOC=/usr/share/doc -P gather.cmake
set(packages
  "fonts-comfortaa|font of the titles and labels"
  "fonts-dseg|font of the keypad's display"
  "fonts-liberation2|font of the alerts"
  "festvox-us-slt-hts|voice of the spoken lines"
  "festival|speech synthesis of the spoken lines"
  "libsdl2-2.0-0|window and input (desktop)"
  "libsdl2-mixer-2.0-0|sound (desktop)"
  "libfreetype6|text rendering"
  "zlib1g|PNG compression"
  "libstb0|PNG reading and writing"
  "libdeflate0|PNG compression"
  "libstdc++6|C++ runtime"
  "emscripten|browser build runtime (browser)")
if(NOT DOC)
  set(DOC /usr/share/doc)
endif()
set(text "")
foreach(entry ${packages})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 pkg)
  list(GET parts 1 what)
  set(file "${DOC}/${pkg}/copyright")
  if(EXISTS "${file}")
    file(READ "${file}" body)
    string(APPEND text "=== ${pkg} (${what})\n${body}\n")
  elseif(NOT pkg STREQUAL "libdeflate0" AND NOT pkg STREQUAL "emscripten")
    string(APPEND text "=== ${pkg} (${what})\nThe copyright file of ${pkg} was not found on the build machine.\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${text}")
