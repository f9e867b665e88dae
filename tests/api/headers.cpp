// Every public header, compiled with nothing but include/ on the path: no Qt.
#include "kavelo/banner.h"
#include "kavelo/encode.h"
#include "kavelo/engine.h"
#include "kavelo/export.h"
#include "kavelo/fonts.h"
#include "kavelo/request.h"
#include "kavelo/result.h"
#include "kavelo/stacker.h"
