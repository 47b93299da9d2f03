/*
 * Starts the host with the embedded assets and returns its result as the exit status.
 */
#include "desktop/src/app/run_host.h"

int main(int argc, char** argv) { return moasem::runHost(argc, argv, moasem::embeddedAssetTable()); }
