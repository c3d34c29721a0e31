# The Debian package: cpack -G DEB (scripts/package) makes velmora_<version>_amd64.deb from
# the install rules, with the libraries' dependencies from dpkg-shlibdeps and the packages
# the program loads at run time besides them.

# Debian wants a copyright file and a changelog (compressed, no time stamp) in the package's docs.
execute_process(COMMAND date -u -R -d "${VELMORA_RELEASE_DATE}" OUTPUT_VARIABLE VELMORA_CHANGELOG_DATE
  OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/resources/package/changelog.in ${PROJECT_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
  COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/package/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/package/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(velmora_package_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/copyright ${PROJECT_BINARY_DIR}/package/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora)

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare bulk bank transfers and payroll lists offline")
set(CPACK_PACKAGE_DESCRIPTION "Velmora is the offline tool a bank gives its business customers. It
prepares batches of transfers and payroll lists, checks and classifies every
entry, writes and reads the bank's workbook (.xls, .xlsx) and text layouts,
keeps rosters of recurring payees and employees, and finds bank branches and
their clearing numbers in a directory of about 120,000 branches.
The commands velmora check and velmora convert work without a display.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin, and the
# fonts the Windows faces of the dialogs and the report are mapped to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, fonts-arphic-ukai, fontconfig")
# The Chinese texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
include(CPack)
