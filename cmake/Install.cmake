# What `cmake --install` gives. The installed tree may be moved as a whole.

include(GNUInstallDirs)

install(TARGETS navreng)
install(FILES ${PROJECT_SOURCE_DIR}/include/navreng.h TYPE INCLUDE)

file(RELATIVE_PATH include_from_lib ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/navreng.pc.in navreng.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/navreng.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(NAVRENG_PROGRAMS)
  file(RELATIVE_PATH lib_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(Dirscout ldapvet PROPERTIES INSTALL_RPATH $ORIGIN/${lib_from_bin})
  install(TARGETS Dirscout ldapvet zelldap)
endif()
