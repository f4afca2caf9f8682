# GoogleTest from Debian's source, nlohmann/json, Dear ImGui 1.86.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json missing: run scripts/install-deps.sh")
endif()

if(WIN32)
  if(NOT EXISTS "${ZELV_IMGUI_SRC}/imgui.h")
    message(FATAL_ERROR "Dear ImGui source missing at ${ZELV_IMGUI_SRC}: run scripts/install-deps.sh")
  endif()
  add_library(imgui STATIC
    ${ZELV_IMGUI_SRC}/imgui.cpp
    ${ZELV_IMGUI_SRC}/imgui_draw.cpp
    ${ZELV_IMGUI_SRC}/imgui_tables.cpp
    ${ZELV_IMGUI_SRC}/imgui_widgets.cpp
    ${ZELV_IMGUI_SRC}/backends/imgui_impl_win32.cpp
    ${ZELV_IMGUI_SRC}/backends/imgui_impl_opengl3.cpp)
  target_include_directories(imgui SYSTEM PUBLIC ${ZELV_IMGUI_SRC} ${ZELV_IMGUI_SRC}/backends)
  # Glyphs rasterised and packed by Debian's stb, as in the Linux library, so that both builds
  # bake the same font atlas.
  target_include_directories(imgui SYSTEM PRIVATE /usr/include/stb)
  target_compile_definitions(imgui PRIVATE IMGUI_STB_TRUETYPE_FILENAME=<stb_truetype.h>
                                           IMGUI_STB_RECT_PACK_FILENAME=<stb_rect_pack.h>)
  target_compile_options(imgui PRIVATE -w -O2)
  target_link_libraries(imgui PUBLIC opengl32 gdi32 dwmapi imm32)
  add_library(imgui::imgui ALIAS imgui)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui=1.86)
  add_library(imgui INTERFACE)
  target_link_libraries(imgui INTERFACE PkgConfig::IMGUI)
  target_include_directories(imgui SYSTEM INTERFACE /usr/include/imgui /usr/include/imgui/backends)
  add_library(imgui::imgui ALIAS imgui)
  # The window runner's: Mesa's OpenGL and GLFW 3.3.
  find_package(OpenGL REQUIRED)
  pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3>=3.3)
endif()

# Only the nlohmann folder of /usr/include, so the cross build never sees the host's headers.
set(ZELV_NLOHMANN_INC "${CMAKE_BINARY_DIR}/include-nlohmann")
file(MAKE_DIRECTORY "${ZELV_NLOHMANN_INC}")
file(CREATE_LINK /usr/include/nlohmann "${ZELV_NLOHMANN_INC}/nlohmann" SYMBOLIC)
add_library(zelv_json INTERFACE)
target_include_directories(zelv_json SYSTEM INTERFACE "${ZELV_NLOHMANN_INC}")

# stb_image_write for the PNGs that tests write for people to look at.
add_library(zelv_stb INTERFACE)
target_include_directories(zelv_stb SYSTEM INTERFACE /usr/include/stb)
