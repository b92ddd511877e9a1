#pragma once
// The questions a start of the program may ask, answered beforehand: this tool version has
// run before (no changelog on the first tick) and telemetry was declined (no consent
// question, nothing fetched or sent).

#include <QSettings>
#include <QString>

inline void answerStartUpQuestions(const QString &toolVersion)
{
    QSettings settings("Halvern Labs", "Veltrane2");
    settings.setValue("Version", toolVersion);
    settings.setValue("TelemetryConsentVersion", 1);
    settings.setValue("TelemetryConsent", 2);
}
