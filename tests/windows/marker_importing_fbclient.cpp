// A client library beside the program that imports zestawak_search_marker.dll, found only in the
// current folder or on PATH: with the search limited, loading it must fail ("cannot load"); had
// the marker been taken from there, the programs would call this client too old instead.
extern "C" __declspec(dllimport) int zestawak_search_marker();

extern "C" __declspec(dllexport) long isc_attach_database() {
    return zestawak_search_marker();
}
