// A client library that has the newer interface's entry point but gives no interface: the
// programs must call it unusable, as they do a client too old, instead of failing inside it.
extern "C" __declspec(dllexport) void* fb_get_master_interface() {
    return nullptr;
}

extern "C" __declspec(dllexport) long isc_attach_database() {
    return 1;
}
