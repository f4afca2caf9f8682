# Lower-case tables for core/unicode_text.cpp, made at configure time from
# Debian's copy of the Unicode character database (package unicode-data).
set(ZELV_UNICODE_DIR "/usr/share/unicode" CACHE PATH "Unicode character database")

# Writes core/unicode_tables.inc into the build folder and lets `target` include it.
function(zelv_unicode_tables target)
  set(gen_dir "${CMAKE_BINARY_DIR}/generated")
  set(out_file "${gen_dir}/core/unicode_tables.inc")
  set(data "${ZELV_UNICODE_DIR}/UnicodeData.txt")
  set(special "${ZELV_UNICODE_DIR}/SpecialCasing.txt")
  foreach(f "${data}" "${special}")
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "${f} missing: run scripts/install-deps.sh")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${data}" "${special}")

  # Lines of the data files hold ';', CMake's list separator: read them with '|' in its place.
  macro(read_rows path pattern var)
    file(READ "${path}" content)
    string(REPLACE ";" "|" content "${content}")
    string(REGEX MATCHALL "${pattern}" ${var} "${content}")
  endmacro()

  # Simple mappings: field 13 of UnicodeData.txt.
  set(f "[^|\n]*[|]")
  read_rows("${data}" "\n[0-9A-F]+[|]${f}${f}${f}${f}${f}${f}${f}${f}${f}${f}${f}${f}[0-9A-F]+[|]" rows)
  set(simple "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\n([0-9A-F]+)[|].*[|]([0-9A-F]+)[|]$" "{0x\\1, 0x\\2}" pair "${row}")
    string(APPEND simple "    ${pair},\n")
  endforeach()

  # Unconditional full mappings that differ from the code point (lines without a condition).
  read_rows("${special}" "\n[0-9A-F]+[|] [0-9A-F ]*[|] [0-9A-F ]*[|] [0-9A-F ]*[|] #" rows)
  set(full "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\n([0-9A-F]+)[|] ([0-9A-F ]*)[|].*$" "\\1" code "${row}")
    string(REGEX REPLACE "^\n([0-9A-F]+)[|] ([0-9A-F ]*)[|].*$" "\\2" lower "${row}")
    if(lower STREQUAL code)
      continue()
    endif()
    string(REPLACE " " ";" units "${lower}")
    list(LENGTH units n)
    set(items "")
    foreach(u IN LISTS units)
      string(APPEND items "0x${u}, ")
    endforeach()
    string(APPEND full "    {0x${code}, ${n}, {${items}}},\n")
  endforeach()

  set(text "// Made by cmake/unicode_tables.cmake from ${ZELV_UNICODE_DIR}; do not edit.\n")
  string(APPEND text "constexpr SimpleLower SIMPLE_LOWER[] = {\n${simple}};\n")
  string(APPEND text "constexpr FullLower FULL_LOWER[] = {\n${full}};\n")
  file(WRITE "${out_file}.tmp" "${text}")
  configure_file("${out_file}.tmp" "${out_file}" COPYONLY)
  target_include_directories(${target} PRIVATE "${gen_dir}")
endfunction()
