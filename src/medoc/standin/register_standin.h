#pragma once

namespace zvit::medoc::standin {

// Registers the stand-in as the automation server "Medoc.ZApplication".
// Its application object opens the store of StandinHome() and can be made
// only while medoc-standin runs there.
void RegisterMedocStandin();

}  // namespace zvit::medoc::standin
