#include "reception/bookedtests.h"
