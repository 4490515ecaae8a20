# What the Windows programs carry beside their code: the icon, made at build
# time from the same artwork as the Linux icons (the hand-drawn 16 and 48
# pixel images as they are, the other sizes rendered from the SVG), the
# application manifest and the version resource; gm_windows_resources()
# gives them to a target. Included by gridmorph.cmake in a Windows build.
# The installer and the portable zip are made from the built programs by
# packaging/windows/make-installer (scripts/package-windows).

find_program(GM_RSVG_CONVERT rsvg-convert)
find_program(GM_ICOTOOL icotool)
if(NOT GM_RSVG_CONVERT OR NOT GM_ICOTOOL)
  message(FATAL_ERROR "The Windows icon needs rsvg-convert and icotool: scripts/setup --windows installs them")
endif()

# The files every program's resources are made of; only their three names
# leave the block.
block(PROPAGATE gm_icon gm_manifest gm_program_rc)
  set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
  set(resources ${PROJECT_BINARY_DIR}/windows-resources)
  set(gm_icon ${resources}/gridmorph.ico)
  # The sizes Windows asks for at 100 % to 200 % and in Explorer's views; 256
  # is kept as PNG (as Windows stores it), the others as bitmaps.
  set(rendered_sizes 24 32 64 256)
  set(rendered)
  foreach(size IN LISTS rendered_sizes)
    set(png ${resources}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${GM_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icons}/scalable/gridmorph.svg
      DEPENDS ${icons}/scalable/gridmorph.svg VERBATIM)
    list(APPEND rendered ${png})
  endforeach()
  list(GET rendered -1 largest)
  list(REMOVE_AT rendered -1)
  add_custom_command(OUTPUT ${gm_icon}
    COMMAND ${GM_ICOTOOL} -c -b 32 -o ${gm_icon} ${icons}/16x16/gridmorph.png ${rendered}
            ${icons}/48x48/gridmorph.png -r ${largest}
    DEPENDS ${icons}/16x16/gridmorph.png ${icons}/48x48/gridmorph.png ${rendered} ${largest} VERBATIM)
  add_custom_target(gm_windows_icon DEPENDS ${gm_icon})

  set(gm_manifest ${resources}/gridmorph.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/gridmorph.manifest.in ${gm_manifest} @ONLY)
  set(gm_program_rc ${resources}/program.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${gm_program_rc} @ONLY)
endblock()

# gm_windows_resources(target): gives a Windows program its icon, manifest
# and version resource (the last only when the target does not have it
# already, gm_version_resource). Once per target, from any folder; the
# top-level CMakeLists gives them to both programs.
function(gm_windows_resources target)
  get_target_property(done ${target} GM_WINDOWS_RESOURCES)
  if(done)
    return()
  endif()
  set_target_properties(${target} PROPERTIES GM_WINDOWS_RESOURCES ON)
  get_target_property(sources ${target} SOURCES)
  if(NOT "${PROJECT_BINARY_DIR}/version.rc" IN_LIST sources)
    gm_version_resource(${target})
  endif()
  target_sources(${target} PRIVATE ${gm_program_rc})
  # windres reads the icon and the manifest without telling the build, so
  # the resource file depends on them by hand (the property belongs to the
  # target's own folder).
  set_source_files_properties(${gm_program_rc} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${gm_icon};${gm_manifest}")
  add_dependencies(${target} gm_windows_icon)
endfunction()
