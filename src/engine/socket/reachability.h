// Whether the device has a network, and of which kind.
#pragma once

namespace Engine {

enum class Reachability { None, LocalNetwork, CarrierData };

// A desktop is on a local network until something says otherwise.
Reachability InternetReachability();
void SetInternetReachability(Reachability reachability);

}  // namespace Engine
