#pragma once

// Whether the device could reach the internet (see rt::Connectivity). It
// says nothing about whether a server answers.
class InternetConnection {
public:
    static bool InternetPossiblyAvailable();
};
