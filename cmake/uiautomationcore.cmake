# UI Automation for the Windows build: mingw-w64 has no import library for uiautomationcore.dll,
# so one is made from our list of its functions. uuid comes before oleacc: liboleacc.a carries
# a second IID_IAccessible.
find_program(ZELV_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
set(uia_def "${CMAKE_SOURCE_DIR}/src/platform/win32/uiautomationcore.def")
set(uia_lib "${CMAKE_BINARY_DIR}/uiautomationcore/libuiautomationcore.a")
add_custom_command(OUTPUT "${uia_lib}"
                   COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/uiautomationcore"
                   COMMAND ${ZELV_DLLTOOL} -d "${uia_def}" -l "${uia_lib}" -D uiautomationcore.dll
                   DEPENDS "${uia_def}" VERBATIM)
add_custom_target(zelv_uiautomationcore_lib DEPENDS "${uia_lib}")
add_library(zelv_uiautomationcore STATIC IMPORTED GLOBAL)
set_target_properties(zelv_uiautomationcore PROPERTIES IMPORTED_LOCATION "${uia_lib}")
add_dependencies(zelv_uiautomationcore zelv_uiautomationcore_lib)
target_link_libraries(zelv_platform PUBLIC zelv_uiautomationcore uuid oleacc oleaut32 ole32)
