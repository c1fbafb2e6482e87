# Debian's 32-bit NTLM plug-in for GSSAPI cannot be installed beside the 64-bit one. scripts/setup
# fetches the package, and a 32-bit build on a 64-bit host unpacks it into its own folder. GSSAPI
# finds it there when GSS_MECH_CONFIG names the file NAVRENG_GSS_MECH_CONFIG.
if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_LIBRARY_ARCHITECTURE STREQUAL "i386-linux-gnu")
  return()
endif()

block()
  set(package /var/cache/navreng/gss-ntlmssp_i386.deb)
  set(folder ${PROJECT_BINARY_DIR}/gss-ntlmssp)
  if(EXISTS ${package})
    execute_process(COMMAND dpkg-deb --extract ${package} ${folder} COMMAND_ERROR_IS_FATAL ANY)
    file(WRITE ${folder}/mech.conf "gssntlmssp_v1 1.3.6.1.4.1.311.2.2.10 "
      "${folder}/usr/lib/i386-linux-gnu/gssntlmssp/gssntlmssp.so\n")
    set(NAVRENG_GSS_MECH_CONFIG ${folder}/mech.conf CACHE INTERNAL "")
  else()
    message(WARNING "No 32-bit NTLM plug-in, so Dirscout cannot bind here: run scripts/setup x86")
  endif()
endblock()
