// Framework layer: run-time types, exceptions, strings, collections, files, archives, geometry, dates and variants.
#pragma once
