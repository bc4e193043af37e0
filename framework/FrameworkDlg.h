// Framework layer: dialogs, data exchange, property sheets, common dialogs, frames, documents, views and splitters.
#pragma once
