# Settings every target of ours shares: warnings (errors with DIDUD_WERROR) and the
# sanitizers. Third-party headers come in as SYSTEM so their warnings never fail our build.

if(DIDUD_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(DIDUD_SANITIZE)  # "address", or ON as before
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# A sanitizer build is a Debug build, asserts on, but optimised a little: the instrumented code
# runs about twice as fast at -O1 (the whole suite: 728 s of test time at -O0, 369 s at -O1).
if(DIDUD_SANITIZE)
  add_compile_options($<$<CONFIG:Debug>:-O1>)
endif()

# Every file of a fuzz build is instrumented for the fuzzer's coverage and the sanitizers; the
# fuzz targets add libFuzzer's own main. Clang 14's check of calls through function pointers
# cannot build our coroutines ("Cannot represent a difference across sections"); it stays off.
if(DIDUD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# GCC 12's optimiser reports warnings inside the standard library's own code that are not
# true: -Wrestrict inside std::string at -O3, -Wmaybe-uninitialized inside std::regex with
# the sanitizers. They stay warnings there rather than failing a -Werror build.
set(DIDUD_FALSE_WARNINGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND DIDUD_FALSE_WARNINGS -Wno-error=restrict -Wno-error=maybe-uninitialized)
endif()

function(didud_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(DIDUD_WERROR)
    target_compile_options(${target} PRIVATE -Werror ${DIDUD_FALSE_WARNINGS})
  endif()
endfunction()

# The game, the app, tests and tools name their headers from the repository's root
# ("game/state/constansts.h"); the engine's parts do not (didud_engine_part), so none of
# them reaches above itself.
function(didud_target_defaults target)
  didud_warnings(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# One part of the engine, in the folder that calls it: its public headers under include/
# (named "engine/PART/x.h"), its sources and private headers under src/. A part links only
# the parts and libraries it names, so an include of a part it does not name fails.
#   didud_engine_part(NAME SOURCES a.cpp... [PUBLIC deps...] [PRIVATE deps...])
function(didud_engine_part name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;PUBLIC;PRIVATE")
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/src/)
  add_library(didud_${name} STATIC ${ARG_SOURCES})
  didud_warnings(didud_${name})
  target_include_directories(didud_${name}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(didud_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()
