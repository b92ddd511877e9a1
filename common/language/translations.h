#pragma once
// The user's language: the stored choice, loading its translation, and the
// list of languages the tool ships.

#include <QString>
#include <QStringList>
#include <QVector>

class QLocale;
class QSettings;
class QTranslator;

// Where the choice lives: its own settings application beside the tool's.
inline constexpr char languageSettingsOrganisation[] = "Halvern Labs";
inline constexpr char languageSettingsApplication[] = "VeltRANE";
inline constexpr char languageSettingsKey[] = "Langselection";

// The stored code, or the system locale's name (e.g. "de_DE") when none is stored.
QString chosenLanguage(const QSettings &languageSettings);
// Takes effect at the next start; nothing is retranslated now.
void storeLanguageCode(const QString &code);

// Where Qt keeps its own catalogues (Debian: /usr/share/qt5/translations).
QString qtTranslationsFolder();

// The program's translations folder, then "translations" under the working directory.
QStringList translationSearchFolders();

// Tries "veltranetuner_" + code in each folder in turn, with QTranslator's usual
// fallback inside each (".qm" added, trailing "_parts" dropped). True if a file loaded.
bool loadTranslation(QTranslator &translator, const QString &code,
                     const QStringList &folders = translationSearchFolders());
// Qt's own texts (standard buttons, the wizard's Next and Back) in the same language:
// "qtbase_" + code from Qt's translations folder, with the same fallback.
bool loadQtTranslation(QTranslator &translator, const QString &code, const QString &folder = qtTranslationsFolder());

struct LanguageEntry {
    QString code;        // "de", "fr_CA"; empty: the system's language
    QString displayName; // in its own language: "Deutsch", "Français"
};

// "veltranetuner_" + code + ".qm" -> code
QString languageCodeFromFileName(const QString &fileName);
// "translations" beside the program (a build), else in the installed data folder
// (bin/../share/veltrane2-tunemark/translations).
QString programTranslationsFolder(const QString &programFolder);
QString programTranslationsFolder();
// The shipped translations in name order.
QVector<LanguageEntry> availableLanguages(const QString &folder = programTranslationsFolder());
// What the language box offers, so every choice can be left again: the system's language
// (stored as the empty code; named after the system locale), English (the texts as
// written, which need no file), then the shipped translations.
QVector<LanguageEntry> languageChoices(const QString &folder = programTranslationsFolder());
// A language's name in that language, capitalised as a list entry: "Deutsch", "Suomi".
QString nativeLanguageName(const QLocale &locale);
