// The loader gives back every module handle it takes, on every way out:
// refusals, a plug-in that throws, and the end of a loaded plug-in. This
// program's own dlopen and dlclose stand in front of the system's (an
// executable's definitions come first) and count the handles of the
// modules in the test's folder.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "application_environment.h"
#include "host/core/plugin_module.h"
#include "host_folder.h"

namespace {

namespace fs = std::filesystem;

testing::Environment* const kApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

struct HandleCount {
    std::mutex mutex;
    std::string watchedFolder;
    std::map<void*, int> held;  // handle of a watched module: opens minus closes
};

// The function-local static is built on first use. It is ready even if the loader calls dlopen
// before main, when a namespace-scope object might not yet exist.
HandleCount& handles() {
    static HandleCount count;
    return count;
}

// RTLD_NEXT finds the next definition of `name` after this program's own, which is the system's.
// The cast gives it the caller's signature.
template <typename Function>
Function systemFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Sums every watched count, so 0 means each counted open was matched by a close. Opens made while
// no fixture is alive are never counted.
int heldHandles() {
    std::lock_guard lock(handles().mutex);
    int held = 0;
    for (const auto& [handle, count] : handles().held) held += count;
    return held;
}

}  // namespace

// The system's dlopen runs first, and only its successes are counted. A null file (the program
// itself), an empty watched folder (no fixture alive) and paths outside the folder are left out.
extern "C" void* dlopen(const char* file, int mode) noexcept {
    // The static makes the RTLD_NEXT lookup happen once, on the first call.
    static const auto systemOpen = systemFunction<void* (*)(const char*, int)>("dlopen");
    void* handle = systemOpen(file, mode);
    HandleCount& count = handles();
    std::lock_guard lock(count.mutex);
    if (handle != nullptr && file != nullptr && !count.watchedFolder.empty() &&
        std::string_view(file).starts_with(count.watchedFolder))
        ++count.held[handle];
    return handle;
}

// Only handles counted by dlopen are decremented. The lock is released before the system's dlclose
// runs, so a module's teardown that reaches these hooks does not wait on the same non-recursive
// mutex.
extern "C" int dlclose(void* handle) noexcept {
    static const auto systemClose = systemFunction<int (*)(void*)>("dlclose");
    {
        HandleCount& count = handles();
        std::lock_guard lock(count.mutex);
        if (const auto found = count.held.find(handle); found != count.held.end()) --found->second;
    }
    return systemClose(handle);
}

namespace {

class PluginHandles : public testing::Test {
protected:
    // `folder` is a member, so it is already built when this body runs. Every module path under
    // its plug-in folder is watched from here on.
    PluginHandles() {
        std::lock_guard lock(handles().mutex);
        handles().watchedFolder = folder.plugins().string();
    }
    // Clearing both fields makes the next test start from zero and stops counting opens made
    // between fixtures.
    ~PluginHandles() override {
        std::lock_guard lock(handles().mutex);
        handles().watchedFolder.clear();
        handles().held.clear();
    }

    const testing_support::HostFolder folder;
};

// The held count is checked after every case without a reset. A handle left by an earlier refusal
// therefore also fails each later case.
TEST_F(PluginHandles, EveryRefusalGivesItsHandleBack) {
    const struct {
        const char* module;
        const char* reason;
    } cases[] = {
        {THROWING_PLUGIN, "o plug-in falhou ao ser carregado"},
        {NO_REGISTER_PLUGIN, "não é um plug-in: falta a função exportada RegisterPlugin"},
        {HOSTILE_PLUGINS_DIR "/throwing_get_properties.pvr", "o plug-in falhou ao ser carregado"},
        {HOSTILE_PLUGINS_DIR "/null_execute.pvr", "a tabela do plug-in não tem a função Execute"},
        {HOSTILE_PLUGINS_DIR "/null_release.pvr", "a tabela do plug-in não tem a função Release"},
        {HOSTILE_PLUGINS_DIR "/huge_command_count.pvr",
         "o plug-in declara 2147483647 comandos, fora do que se aceita (de 0 a 1000)"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.module);
        const auto loaded = host::PluginModule::load(folder.addPlugin(refused.module));
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().message, refused.reason);
        EXPECT_EQ(heldHandles(), 0);
    }
}

// Exactly one watched handle is held while the module is loaded.
TEST_F(PluginHandles, ALoadedPluginHoldsItsHandleUntilItGoes) {
    auto loaded = host::PluginModule::load(folder.addPlugin(TEST_PLUGIN));
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(heldHandles(), 1);
    // Assigning an error destroys the module the result held. The count must drop back to 0 at
    // that moment, not at program exit.
    loaded = platform::Error{"gone"};
    EXPECT_EQ(heldHandles(), 0);
}

}  // namespace
