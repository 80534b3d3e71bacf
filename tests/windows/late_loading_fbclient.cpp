// A client library that, as a real one loads zlib, ICU or its plug-ins, loads a DLL by name
// only when called: zestawak_search_marker.dll, which lies only in the current folder and on
// PATH. Should the program let it be found there, the process ends with exit code 77; else
// it gives no interface, and the programs call the client unusable.
#include <windows.h>

extern "C" __declspec(dllexport) void* fb_get_master_interface() {
    if (LoadLibraryW(L"zestawak_search_marker.dll") != nullptr) {
        ExitProcess(77);
    }
    return nullptr;
}
