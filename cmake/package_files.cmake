# The files the installation and the Debian package carry beside the
# program, made from the sources at build time:
#   cmake -DSOURCE=DIR -DOUT=DIR -DVERSION=X.Y.Z -P package_files.cmake
#   OUT/copyright      LICENSE in Debian's machine-readable copyright format
#   OUT/README.md      README.md without the parts for developers (marked
#                      <!-- developers --> ... <!-- /developers -->): the
#                      scripts and the CI they name are not installed
#   OUT/amortix.1.gz   the manual page, compressed as Debian has it
#   OUT/amortix-events.5.gz  the events file's manual page, likewise
#   OUT/changelog.gz   packaging/changelog, likewise
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${OUT}")

file(STRINGS "${SOURCE}/LICENSE" license)
list(POP_FRONT license)  # "MIT License": Debian calls it Expat
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
string(APPEND copyright "Upstream-Name: amortix\n\nFiles: *\n")
foreach(line IN LISTS license)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    string(APPEND copyright "Copyright: ${CMAKE_MATCH_1}\nLicense: Expat\n")
    set(text TRUE)
  elseif(text)
    if(line STREQUAL "")
      string(APPEND copyright " .\n")
    else()
      string(APPEND copyright " ${line}\n")
    endif()
  endif()
endforeach()
string(REGEX REPLACE "License: Expat\n \\.\n" "License: Expat\n" copyright "${copyright}")
file(WRITE "${OUT}/copyright" "${copyright}")

file(READ "${SOURCE}/README.md" readme)
set(open "<!-- developers -->\n")
set(close "<!-- /developers -->\n")
string(LENGTH "${close}" close_length)
while(TRUE)
  string(FIND "${readme}" "${open}" start)
  if(start EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(FIND "${rest}" "${close}" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "README.md: ${open} without ${close}")
  endif()
  math(EXPR after "${start} + ${end} + ${close_length}")
  string(SUBSTRING "${readme}" 0 ${start} before)
  string(SUBSTRING "${readme}" ${after} -1 rest)
  set(readme "${before}${rest}")
endwhile()
file(WRITE "${OUT}/README.md" "${readme}")

foreach(pair "man/amortix.1;amortix.1.gz" "man/amortix-events.5;amortix-events.5.gz" "packaging/changelog;changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  execute_process(COMMAND gzip -9nc "${SOURCE}/${source}" OUTPUT_FILE "${OUT}/${target}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${source}: ${status}")
  endif()
endforeach()
