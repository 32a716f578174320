#pragma once

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

namespace velmora {

class LocaleController;

// The platform's two legal documents, the privacy policy and the terms of use, as two list rows
// (test keys privacyKey and termsKey) that open the page on the platform's web site in the
// system's browser, in the language of the interface. A column only as tall as its two rows; it
// follows the language on LocaleController::changed().
class LegalLinksTiles : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LegalLinksTiles)

public:
    // The site's address in this build: the local development server.
    static constexpr const char* defaultSiteBase = "http://localhost:4600";
    static constexpr const char* privacyKey = "legal-privacy";
    static constexpr const char* termsKey = "legal-terms";

    // `locale` may be null (Arabic then); it must outlive the rows or be destroyed first.
    explicit LegalLinksTiles(LocaleController* locale, QWidget* parent = nullptr);
    LegalLinksTiles(LocaleController* locale, QString siteBase, QWidget* parent = nullptr);
    ~LegalLinksTiles() override;

    const QString& siteBase() const { return m_siteBase; }

    // `siteBase` without its trailing "/"s, then "/", the page ("privacy" or "terms"), "?lang=" and
    // the language code.
    static QString legalUrl(QStringView siteBase, QStringView page, QStringView languageCode);
    QString legalUrl(QStringView page, QStringView languageCode) const;

    // Hands `url` to the URL launcher, which opens it with the system's browser or handler.
    // Whether that worked is not reported; without a launcher nothing happens.
    static void launch(const QString& url);

private:
    class Row;

    QString language() const;
    void rebuild();
    void open(QStringView page);

    QPointer<LocaleController> m_locale;
    QString m_siteBase;
    Row* m_privacy{nullptr};
    Row* m_terms{nullptr};
};

} // namespace velmora
