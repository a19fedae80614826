// A library built like the suite's own, so tests can read its version fields.
extern "C" __attribute__((visibility("default"))) int vrm_version_probe() {
    return 1;
}
