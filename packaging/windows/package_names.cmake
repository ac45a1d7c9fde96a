# Read by cpack for each package it makes: the package's file name, and
# for the zip the one folder it unpacks into, Puntwijzer.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PUNTWIJZER_ZIP_NAME})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGING_INSTALL_PREFIX /Puntwijzer)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PUNTWIJZER_INSTALLER_NAME})
endif()
