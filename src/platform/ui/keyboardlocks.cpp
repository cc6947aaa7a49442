#include "platform/ui/keyboardlocks.h"

#include <QGuiApplication>

#if defined(LAB_HAVE_X11)
#include <X11/XKBlib.h>
#endif

namespace lab::ui {

KeyboardLocks keyboardLocks()
{
    KeyboardLocks locks;
#if defined(LAB_HAVE_X11)
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        unsigned int state = 0;
        if (Display *display = x11->display(); display && XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success) {
            // Indicator 0 is Caps Lock and 1 is Num Lock on the core keyboard.
            locks.capsLock = (state & 0x1) != 0;
            locks.numLock = (state & 0x2) != 0;
        }
    }
#endif
    return locks;
}

} // namespace lab::ui
