# Platform endpoints are build configuration. The default build talks to practice-sim on
# loopback; a production build passes its own addresses (see README).
set(ANAMNESE_ENDPOINT_DEV  "https://127.0.0.1:8443" CACHE STRING "Platform endpoint for client numbers 91...")
set(ANAMNESE_ENDPOINT_DEMO "https://127.0.0.1:8443" CACHE STRING "Platform endpoint for client numbers 92...")
set(ANAMNESE_ENDPOINT_TEST "https://127.0.0.1:8443" CACHE STRING "Platform endpoint for client numbers 94...")
set(ANAMNESE_ENDPOINT_PROD "https://127.0.0.1:8443" CACHE STRING "Platform endpoint for every other client number")

configure_file(${CMAKE_CURRENT_LIST_DIR}/endpoints.h.in
               ${PROJECT_BINARY_DIR}/generated/link/endpointsconfig.h @ONLY)
