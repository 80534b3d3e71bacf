// A DLL put in the current folder (and on PATH) by scripts/test-windows.sh: the programs must
// never load it. marker_importing_fbclient.dll imports it, as a real client imports its helpers.
extern "C" __declspec(dllexport) int zestawak_search_marker() {
    return 42;
}
