# The libraries of the web build, built for wasm by scripts/build-web into SKYSTACK_WEB_PREFIX.
# They are given the target names of the desktop build's packages, so every target links
# the same way on both.
set(SKYSTACK_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the wasm libraries")
if(SKYSTACK_WEB_PREFIX STREQUAL "")
  set(SKYSTACK_WEB_PREFIX "$ENV{HOME}/.cache/skystack-web/prefix")
endif()
if(NOT EXISTS "${SKYSTACK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${SKYSTACK_WEB_PREFIX}: run scripts/build-web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SKYSTACK_WEB_PREFIX}")

# Only ours: emscripten's sysroot has an SDL2 config of its own that asks for its ports.
foreach(package SDL2 SDL2_ttf freetype box2d)
  find_package(${package} REQUIRED CONFIG NO_DEFAULT_PATH
    PATHS "${SKYSTACK_WEB_PREFIX}/lib/cmake/${package}")
endforeach()

set(web_include "${SKYSTACK_WEB_PREFIX}/include")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf-static freetype)
# WebGL comes with emscripten's own libraries.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_include}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${web_include}")
# stb has no wasm library: its implementation is compiled here.
add_library(web_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/StbImplementation.cpp")
target_include_directories(web_stb SYSTEM PUBLIC "${web_include}/stb")
add_library(PkgConfig::STB ALIAS web_stb)
add_library(PkgConfig::AUBIO STATIC IMPORTED)
set_target_properties(PkgConfig::AUBIO PROPERTIES
  IMPORTED_LOCATION "${SKYSTACK_WEB_PREFIX}/lib/libaubio.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}")

# Exceptions stay on: the JSON reader reports bad content by throwing.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The page around the game: content and fonts preloaded into the .data file, progress kept
# in IndexedDB, audio resumed by the first touch.
set(SKYSTACK_CONTENT_DIR "/content")
function(skystack_web_page target)
  # The fonts keep the paths the engine opens them at on Debian.
  set(web_fonts "/usr/share/fonts/truetype/dejavu")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  set(web "${CMAKE_SOURCE_DIR}/web")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${web}/index.html" "${web}/page.js" "${web}/library-functions.json")
  target_link_options(${target} PRIVATE
    "--shell-file=${web}/index.html"
    "--pre-js=${web}/page.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
    "--preload-file=${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
    "--preload-file=${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sMAX_WEBGL_VERSION=1
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"callMain\"]"
    # SDL's Web Audio needs these; a file, as their names hold "$".
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json")
endfunction()
