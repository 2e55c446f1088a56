#pragma once

#include "link/stafflogin.h"
#include "link/tenantlist.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <vector>

struct LinkContext;

// The tenants of the practice server and the staff login: the one place of the staff
// member's credentials and of the tenant the login chose.
class Login {
public:
    explicit Login(LinkContext& context);

    void SetMandantDropDown(const nlohmann::ordered_json& obj);
    const QList<Tenant>& GetTenants() const { return tenants; }
    // The tenant chosen for the next login: an index of GetTenants(), -1 for none.
    void SelectTenant(int index) { selectedTenant = index; }
    int GetSelectedTenant() const { return selectedTenant; }

    // The credentials of the login about to be sent, kept in memory for a later relogin.
    void RememberLogin(const QString& loginName, const QString& pw);
    void DoLogin(const QString& loginName, const QString& pw);
    void ReadGetLoginResponse(const QByteArray& r);
    bool GetLoggedIn() const;
    bool GetArchivieren() const;
    bool GetPDFSichern() const;
    QString GetMdid() const { return mdid; }

    // Whether `candidate` is the password confirmed at the login of the staff member who
    // opened the form (or who is logged in now). Kept for the life of the form, whatever
    // happens to the session meanwhile; compared in constant time.
    bool StaffPasswordMatches(const QString& candidate) const;
    // That staff member's user name; empty without one.
    QString GetLoginName() const { return staffLogin.LoginName(); }
    void ForgetStaff() { staffLogin.Forget(); }
    // A practice left: its tenants, the tenant chosen and the staff member of its form.
    void ForgetTenants();

private:
    void OnLoginAccepted();
    bool TenantFlag(const std::vector<bool>& flags) const;

    LinkContext& context;
    QList<Tenant> tenants;
    int selectedTenant = -1;
    QString mdid;
    QString loginSent;  // the user name of the login under way
    std::vector<bool> archivieren;
    std::vector<bool> pdfspeichern;
    bool tenantListRead = false;
    int mandantdropdownnr = 0;
    StaffLogin staffLogin;
};
