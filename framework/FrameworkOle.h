// Framework layer: the dispatch driver, variants of automation, images over GDI+ and control hosting.
#pragma once
