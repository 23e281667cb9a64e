// Tells the warnings that point at a fault of ours from the noise of a machine without devices.
#pragma once

#include <QString>

#include <functional>

namespace mirvala::test {

/// Hands every QML warning, missing text and other complaint of Qt's to `report`, from whatever thread.
void watchWarnings(std::function<void(const QString&)> report);

} // namespace mirvala::test
