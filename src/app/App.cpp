#include "app/App.h"

namespace pond {
int RunApp(int, char**) { return 0; }
}  // namespace pond
