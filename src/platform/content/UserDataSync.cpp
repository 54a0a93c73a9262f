/*
 * Calls the page's skystackSaved function in browser builds; elsewhere it does nothing.
 */
#include "platform/content/UserDataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sky {

void PersistUserData() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.skystackSaved) Module.skystackSaved();
    });
#endif
}

}  // namespace sky
