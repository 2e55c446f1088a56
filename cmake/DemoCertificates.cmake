# Demo certificates for practice-sim and the default build's trusted set, made once at configure
# time with the openssl command line into the build tree. Nothing here is ever committed: the
# keys live only in ${ANAMNESE_CERT_DIR} and are made anew when any file is missing.
#
#   demo-ca.pem                 the demo CA; the default build trusts it
#   server.pem / server.key     for 127.0.0.1 and localhost, signed by the demo CA
#   wrong-host.pem / .key       signed by the demo CA, for praxis.invalid only
#   other-ca.pem                an unrelated CA
#   other-server.pem / .key     for 127.0.0.1 and localhost, signed by the unrelated CA

set(ANAMNESE_CERT_DIR "${CMAKE_BINARY_DIR}/certs" CACHE PATH
    "Folder of the generated demo certificates (practice-sim and the default trusted set)")
set(ANAMNESE_DEMO_CA_PEM "${ANAMNESE_CERT_DIR}/demo-ca.pem" CACHE INTERNAL "")
set(ANAMNESE_DEMO_SERVER_PEM "${ANAMNESE_CERT_DIR}/server.pem" CACHE INTERNAL "")
set(ANAMNESE_DEMO_SERVER_KEY "${ANAMNESE_CERT_DIR}/server.key" CACHE INTERNAL "")
set(ANAMNESE_OTHER_CA_PEM "${ANAMNESE_CERT_DIR}/other-ca.pem" CACHE INTERNAL "")

find_program(OPENSSL_COMMAND openssl REQUIRED)

function(_anamnese_openssl)
  execute_process(COMMAND ${OPENSSL_COMMAND} ${ARGN}
                  WORKING_DIRECTORY "${ANAMNESE_CERT_DIR}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGN} failed: ${err}")
  endif()
endfunction()

function(_anamnese_make_ca name subject)
  _anamnese_openssl(ecparam -name prime256v1 -genkey -noout -out ${name}.key)
  _anamnese_openssl(req -new -x509 -sha256 -days 3650 -key ${name}.key -out ${name}.pem
                    -subj "${subject}"
                    -addext "basicConstraints=critical,CA:TRUE"
                    -addext "keyUsage=critical,keyCertSign,cRLSign"
                    -addext "subjectKeyIdentifier=hash")
endfunction()

function(_anamnese_make_server name ca cn alt_names)
  set(ext "${ANAMNESE_CERT_DIR}/${name}.ext")
  file(WRITE "${ext}"
       "basicConstraints=critical,CA:FALSE\n"
       "keyUsage=critical,digitalSignature,keyEncipherment\n"
       "extendedKeyUsage=serverAuth\n"
       "subjectKeyIdentifier=hash\n"
       "authorityKeyIdentifier=keyid\n"
       "subjectAltName=${alt_names}\n")
  _anamnese_openssl(ecparam -name prime256v1 -genkey -noout -out ${name}.key)
  _anamnese_openssl(req -new -sha256 -key ${name}.key -out ${name}.csr -subj "/O=Anamnese Demo/CN=${cn}")
  string(RANDOM LENGTH 12 ALPHABET 0123456789 serial)
  _anamnese_openssl(x509 -req -sha256 -days 3650 -in ${name}.csr -CA ${ca}.pem -CAkey ${ca}.key
                    -set_serial 1${serial} -extfile ${ext} -out ${name}.pem)
  file(REMOVE "${ANAMNESE_CERT_DIR}/${name}.csr" "${ext}")
endfunction()

set(_demo_cert_files demo-ca.pem demo-ca.key server.pem server.key wrong-host.pem wrong-host.key
    other-ca.pem other-ca.key other-server.pem other-server.key)
set(_demo_certs_complete TRUE)
foreach(f IN LISTS _demo_cert_files)
  if(NOT EXISTS "${ANAMNESE_CERT_DIR}/${f}")
    set(_demo_certs_complete FALSE)
  endif()
endforeach()

if(NOT _demo_certs_complete)
  message(STATUS "Generating demo certificates in ${ANAMNESE_CERT_DIR}")
  file(MAKE_DIRECTORY "${ANAMNESE_CERT_DIR}")
  _anamnese_make_ca(demo-ca "/O=Anamnese Demo/CN=Anamnese Demo CA")
  _anamnese_make_server(server demo-ca 127.0.0.1 "IP:127.0.0.1,DNS:localhost")
  _anamnese_make_server(wrong-host demo-ca praxis.invalid "DNS:praxis.invalid")
  _anamnese_make_ca(other-ca "/O=Unrelated Test/CN=Unrelated Test CA")
  _anamnese_make_server(other-server other-ca 127.0.0.1 "IP:127.0.0.1,DNS:localhost")
  file(GLOB _keys "${ANAMNESE_CERT_DIR}/*.key")
  file(CHMOD ${_keys} PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
