// Framework layer: GDI wrappers, command targets and message maps, windows, threads, the application object and control wrappers.
#pragma once
