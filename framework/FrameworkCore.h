// Framework layer: run-time types, exceptions, strings, collections, files, archives, geometry, dates and variants.
#pragma once
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Exceptions.h"
#include "framework/Types.h"
#include "framework/File.h"
#include "framework/Archive.h"
#include "framework/Collections.h"
#include "framework/OleDate.h"
#include "framework/Variant.h"
#include "framework/Sync.h"
