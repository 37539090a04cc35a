# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# How the program is laid out beside its fortune file and installed; Debian's package, made
# by debian/rules, installs the same under /usr.
# app_id, package_name and executable_name come from the top-level CMakeLists.txt.

# The build puts the sample fortune file beside the program, unless one is there already.
add_custom_target(sample_fortunes ALL
    COMMAND ${CMAKE_COMMAND}
        -DSOURCE=${PROJECT_SOURCE_DIR}/resources/fortunes.ini
        -DDESTINATION=$<TARGET_FILE_DIR:${executable_name}>/${fortune_file_name}
        -P ${CMAKE_CURRENT_LIST_DIR}/copy-if-missing.cmake
    VERBATIM)
add_dependencies(sample_fortunes ${executable_name})

# The manual page and the changelog go compressed, as Debian wants them.
set(gzipped "${PROJECT_BINARY_DIR}/gzipped")
foreach(file IN ITEMS "resources/${executable_name}.6" "debian/changelog")
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${gzipped}/${name}.gz"
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${file} -DDESTINATION=${gzipped}/${name}.gz
            -P ${CMAKE_CURRENT_LIST_DIR}/gzip.cmake
        DEPENDS "${PROJECT_SOURCE_DIR}/${file}" "${CMAKE_CURRENT_LIST_DIR}/gzip.cmake"
        VERBATIM)
    list(APPEND gzipped_files "${gzipped}/${name}.gz")
endforeach()
add_custom_target(gzipped_documents ALL DEPENDS ${gzipped_files})

# Installed layout: the program and its fortune file in a folder of their own, a launcher on
# bin/ (games/ in Debian's package), the icon, the desktop entry, the AppStream metadata, the manual page, and the
# licence and changelog. Installed under /usr, as the Debian package is, the fortune file
# lives in /etc for the administrator to edit, and the program's folder links to it.
set(program_dir "${CMAKE_INSTALL_LIBDIR}/${package_name}")
install(CODE "include(\"${CMAKE_CURRENT_LIST_DIR}/check-prefix.cmake\")")
install(TARGETS ${executable_name} RUNTIME DESTINATION "${program_dir}")
install(CODE "
    set(SOURCE \"${PROJECT_SOURCE_DIR}/resources/fortunes.ini\")
    set(FORTUNE_FILE \"${fortune_file_name}\")
    set(PROGRAM_DIR \"${program_dir}\")
    set(SYSTEM_DIR \"/etc/${package_name}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/install-fortune-file.cmake\")
    set(BIN_DIR \"${TAVRIK_LAUNCHER_DIR}\")
    set(EXECUTABLE \"${executable_name}\")
    set(DESKTOP_ENTRY \"${CMAKE_INSTALL_DATADIR}/applications/${app_id}.desktop\")
    set(DESKTOP_IN \"${PROJECT_SOURCE_DIR}/resources/${app_id}.desktop.in\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/install-launcher.cmake\")
")
# The icon at every size a launcher or a software centre asks for, and scalable.
install(FILES "${PROJECT_SOURCE_DIR}/resources/icon.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps"
    RENAME ${app_id}.png)
foreach(size IN ITEMS 48 64 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/icon-${size}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
        RENAME ${app_id}.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/resources/icon.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME ${app_id}.svg)
install(FILES "${PROJECT_SOURCE_DIR}/resources/${app_id}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${gzipped}/${executable_name}.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${PROJECT_SOURCE_DIR}/debian/copyright" "${gzipped}/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package_name}")

# `cmake --build BUILD --target uninstall` takes out what each install of this build put in,
# as recorded by its last step below, which never holds the fortune file: that may be the
# user's own sayings by now.
set(install_records "${PROJECT_BINARY_DIR}/installs")
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DRECORDS=${install_records} -DPACKAGE=${package_name}
        -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
    VERBATIM)

# The install's last step: what it put in goes on record, one list for each prefix.
install(CODE "
    set(RECORDS \"${install_records}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/record-install.cmake\")
")
