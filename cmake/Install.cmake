# Install rules and the Debian package: binaries in bin/, the shipped folders in share/nolk/, and
# what a desktop expects of an editor (entry, icons, AppStream data, manuals, completion).
include(GNUInstallDirs)

set(NOLK_DIST ${CMAKE_SOURCE_DIR}/dist)
set(NOLK_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
set(NOLK_ICON_SIZES 16 22 24 32 48 64 128 256)
set(NOLK_METAINFO org.example.nolk.metainfo.xml)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

# nolk_fill(template output): the template with the core's lists, the version and the folders.
set(NOLK_FILLED)
function(nolk_fill template output)
    add_custom_command(OUTPUT ${NOLK_DIST_OUT}/${output}
        COMMAND nolk-docgen ${NOLK_DIST}/${template} ${NOLK_DIST_OUT}/${output}
            PROJECT_VERSION=${PROJECT_VERSION} DATADIR=${CMAKE_INSTALL_FULL_DATADIR}
        DEPENDS nolk-docgen ${NOLK_DIST}/${template}
        COMMENT "Filling ${output}")
    set(NOLK_FILLED ${NOLK_FILLED} ${NOLK_DIST_OUT}/${output} PARENT_SCOPE)
endfunction()

nolk_fill(nolk-text.bash.in completion/nolk-text)
nolk_fill(${NOLK_METAINFO}.in ${NOLK_METAINFO})
# The manual pages in English and, for a Russian desktop, in Russian.
set(NOLK_MANUALS man/nolk.1 man/nolk-text.1 man/ru/nolk.1 man/ru/nolk-text.1)
foreach(page ${NOLK_MANUALS})
    nolk_fill(${page}.in ${page})
endforeach()
nolk_fill(highlighter-globs.in highlighter-globs.txt)

# Compressed without a time stamp, so the package is the same from one build to the next.
set(NOLK_GZIPPED)
foreach(file ${NOLK_MANUALS} debian/changelog)
    if(file MATCHES "^man/")
        set(source ${NOLK_DIST_OUT}/${file})
    else()
        set(source ${NOLK_DIST}/${file})
    endif()
    add_custom_command(OUTPUT ${NOLK_DIST_OUT}/${file}.gz
        COMMAND ${GZIP} -9nc ${source} > ${NOLK_DIST_OUT}/${file}.gz
        DEPENDS ${source}
        COMMENT "Compressing ${file}")
    list(APPEND NOLK_GZIPPED ${NOLK_DIST_OUT}/${file}.gz)
endforeach()

set(NOLK_ICONS)
foreach(size ${NOLK_ICON_SIZES})
    set(png ${NOLK_DIST_OUT}/icons/hicolor/${size}x${size}/apps/nolk.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${NOLK_DIST_OUT}/icons/hicolor/${size}x${size}/apps
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${NOLK_DIST}/nolk.svg -o ${png}
        DEPENDS ${NOLK_DIST}/nolk.svg
        COMMENT "Rendering the ${size}px icon")
    list(APPEND NOLK_ICONS ${png})
endforeach()

add_custom_target(nolk-dist ALL DEPENDS ${NOLK_FILLED} ${NOLK_GZIPPED} ${NOLK_ICONS})

install(TARGETS nolk nolk-text RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# skins/, snippets/ and styles/ as the source tree has them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nolk)
install(FILES ${NOLK_DIST}/nolk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NOLK_DIST}/nolk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${NOLK_DIST_OUT}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${NOLK_DIST_OUT}/${NOLK_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${NOLK_DIST_OUT}/man/nolk.1.gz ${NOLK_DIST_OUT}/man/nolk-text.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${NOLK_DIST_OUT}/man/ru/nolk.1.gz ${NOLK_DIST_OUT}/man/ru/nolk-text.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${NOLK_DIST_OUT}/completion/nolk-text
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${NOLK_DIST}/debian/copyright ${NOLK_DIST_OUT}/debian/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make package`: a Debian package; its dependencies come from the binaries themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nolk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The NOLK developers")
set(CPACK_PACKAGE_CONTACT "The NOLK developers <nolk@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plain-text editor with many code pages and tabs")
# The summary above is the synopsis; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "NOLK is a multi-document plain-text editor with a Russian user interface.
It opens any number of files as tabs, works out each file's code page and
line-break style (Unicode, Windows, DOS, KOI8, ISO and Mac code pages, with
Cyrillic detection) and saves files back the same way or as chosen.
.
It colours the syntax of seventeen languages, finds and replaces in a
document and in all files of a folder, and offers line, formatting and paste
functions. The nolk-text command does the same work from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://nolk.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the binaries do not name them: the SVG icon engine and the icon theme.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, adwaita-icon-theme | breeze-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "desktop-file-utils")
include(CPack)
