#pragma once

// The runtime is a shared library that the module and every host link; its classes are exported
// even where a client builds with hidden visibility.
#define DDRT_API __attribute__((visibility("default")))
