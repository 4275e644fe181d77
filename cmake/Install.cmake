# Installation and packaging: what `cmake --install` puts in place, and the .deb
# that `cmake --build <dir> --target package` builds from it.
#
# Only the program's own files are installed; the tests and the loopback portal
# have no install rules.

include(GNUInstallDirs)

set(ZANTIVO_APP_ID org.zantivo.Zantivo)

install(TARGETS zantivo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/${ZANTIVO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${ZANTIVO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size IN LISTS ZANTIVO_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zantivo-${size}.png
        DESTINATION ${icon_dir}/${size}x${size}/apps RENAME ${ZANTIVO_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zantivo.svg
    DESTINATION ${icon_dir}/scalable/apps RENAME ${ZANTIVO_APP_ID}.svg)

# The Debian package. Its library dependencies come from dpkg-shlibdeps; the
# fonts keep the Chinese labels from showing as boxes, and xdg-utils provides
# the xdg-open that pages outside the portal are opened with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zantivo)
set(CPACK_PACKAGE_VENDOR "The Zantivo developers")
set(CPACK_PACKAGE_CONTACT "Zantivo developers <dev@zantivo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Player for the live TV and radio channels of a web portal")
set(CPACK_PACKAGE_DESCRIPTION
    "Zantivo plays the live television and radio channels of one web portal.\n"
    "Its window shows the portal's pages, a tree of the built-in channels and a\n"
    "number box: pick a channel in the tree, or type its number, and it plays.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zantivo.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, xdg-utils")
include(CPack)
