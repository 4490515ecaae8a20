# What the .xlsx writer (src/xlsx) builds on: zlib (ZLIB::ZLIB) and minizip
# (gm_minizip), both Debian's.
#
# Linux: the libraries of zlib1g-dev and libminizip-dev. Windows (mingw-w64):
# zlib from libz-mingw-w64-dev, linked statically as everything else is, so
# that the programs need no DLL; minizip, which Debian has for Linux only,
# built here from Debian's source package of the same version, which
# scripts/build-windows unpacks with apt-get source and names in
# GM_MINIZIP_SOURCE_DIR (Debian's patches applied, as in libminizip).
if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

if(WIN32)
  set(GM_MINIZIP_SOURCE_DIR "" CACHE PATH "minizip's sources, unpacked by apt-get source minizip (scripts/build-windows)")
  if(NOT EXISTS "${GM_MINIZIP_SOURCE_DIR}/zip.c")
    message(FATAL_ERROR "The Windows build of the .xlsx writer needs minizip's sources: build with "
                        "scripts/build-windows (it fetches them with apt-get source), or give "
                        "-DGM_MINIZIP_SOURCE_DIR=DIR, or leave the writer out (-DGRIDMORPH_XLSX=OFF).")
  endif()
  enable_language(C)
  add_library(gm_minizip STATIC ${GM_MINIZIP_SOURCE_DIR}/zip.c ${GM_MINIZIP_SOURCE_DIR}/ioapi.c)
  # Without its encryption, which nothing here asks for; its own warnings
  # are its maintainers' business.
  target_compile_definitions(gm_minizip PRIVATE NOCRYPT NOUNCRYPT)
  target_compile_options(gm_minizip PRIVATE -w)
  target_include_directories(gm_minizip SYSTEM PUBLIC ${GM_MINIZIP_SOURCE_DIR})
  target_link_libraries(gm_minizip PUBLIC ZLIB::ZLIB)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  add_library(gm_minizip INTERFACE)
  target_link_libraries(gm_minizip INTERFACE PkgConfig::MINIZIP ZLIB::ZLIB)
endif()
