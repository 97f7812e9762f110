# What `cmake --install` puts where (GNUInstallDirs, so --prefix /usr or ~/.local both work),
# and the Debian package that CPack makes of it (`cpack` in the build folder).
#
#   bin/rustmere                                   the game
#   share/rustmere/                                its assets, found from bin/ at run time
#   share/applications/org.rustmere.Rustmere.desktop   the launcher entry
#   share/metainfo/org.rustmere.Rustmere.metainfo.xml  what software centres show
#   share/icons/hicolor/{scalable,48x48,128x128,256x256}/apps/org.rustmere.Rustmere.{svg,png}
#   share/man/man6/rustmere.6.gz                   the manual page
set(RUSTMERE_APP_ID "org.rustmere.Rustmere")
set(_pkg "${CMAKE_SOURCE_DIR}/packaging")
set(_out "${CMAKE_BINARY_DIR}/packaging")

install(TARGETS rustmere RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The art's README is for whoever draws, not for the game.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/rustmere"
        PATTERN "README.md" EXCLUDE)

install(FILES "${_pkg}/rustmere.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
        RENAME "${RUSTMERE_APP_ID}.desktop")
configure_file("${_pkg}/rustmere.metainfo.xml.in" "${_out}/${RUSTMERE_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${_out}/${RUSTMERE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_pkg}/rustmere.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${RUSTMERE_APP_ID}.svg")

# The PNG sizes are drawn from the same SVG at build time, so there is one picture to change.
find_program(RSVG_CONVERT rsvg-convert)
set(_made "")
if(RSVG_CONVERT)
  foreach(size 48 128 256)
    set(png "${_out}/icons/${size}/${RUSTMERE_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${_out}/icons/${size}"
                       COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${_pkg}/rustmere.svg"
                       DEPENDS "${_pkg}/rustmere.svg" VERBATIM)
    list(APPEND _made "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
else()
  message(WARNING "rsvg-convert not found (Debian's librsvg2-bin, see scripts/install-deps): "
                  "the install has the scalable icon only")
endif()

# Debian keeps manual pages compressed; -n leaves the time out so that builds compare equal.
configure_file("${_pkg}/rustmere.6.in" "${_out}/man/rustmere.6" @ONLY)
add_custom_command(OUTPUT "${_out}/rustmere.6.gz"
                   COMMAND gzip -9nkf "${_out}/man/rustmere.6"
                   COMMAND "${CMAKE_COMMAND}" -E rename "${_out}/man/rustmere.6.gz" "${_out}/rustmere.6.gz"
                   DEPENDS "${_out}/man/rustmere.6" VERBATIM)
list(APPEND _made "${_out}/rustmere.6.gz")
install(FILES "${_out}/rustmere.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
add_custom_target(rustmere_packaging ALL DEPENDS ${_made})

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "rustmere")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Rustmere")
set(CPACK_PACKAGE_CONTACT "Rustmere developers <help@rustmere.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "salvage-yard business game")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The summary is the synopsis line; CPack indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Trucks bring in wrecked cars, vans and motorbikes: buy them, park them, lift\nthem onto ramps and take them apart part by part on real-time timers, then\nsell the parts, press the bodies into scrap and trade what the warehouse holds.")
# The libraries come from what the program links (dpkg-shlibdeps); the fonts are read by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
