#pragma once

namespace sky {

/// Makes files just written to the user data folder durable where that needs a step of its
/// own: in the browser the folder lives in memory and is copied to IndexedDB (the page logs
/// a failed copy and retries it). Nothing to do elsewhere. Main thread only.
void PersistUserData();

}  // namespace sky
