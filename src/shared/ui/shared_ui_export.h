#pragma once

// What libvrm_shared_ui.so shows to the programs and libraries that link it;
// everything else in it stays hidden.
#define VRM_SHARED_UI_EXPORT __attribute__((visibility("default")))
