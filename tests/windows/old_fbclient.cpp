// A stand-in for a Firebird 2.5 client library: it has the old isc_* calls but not the
// interface the store uses, so the programs must say that the client is too old.
extern "C" __declspec(dllexport) long isc_attach_database() {
    return 1;
}
