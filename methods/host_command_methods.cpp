// Methods whose work the host does itself, knowing the method from the definition the run begins
// with: transferring the inputs, setting the bus address, loading into the device or into the PG/PC,
// the toolbar, the status bar and updating the view. Their bodies hold no statement.
#include "methods/method_run.h"

DD_METHOD_BODY(method_set, nullptr)
DD_METHOD_BODY(std_NodeAddress, nullptr)
DD_METHOD_BODY(std_LoadinDevice, nullptr)
DD_METHOD_BODY(std_LoadinPC, nullptr)
DD_METHOD_BODY(std_Funktionsleiste, nullptr)
DD_METHOD_BODY(std_Statuszeile, nullptr)
DD_METHOD_BODY(std_Update, nullptr)
