#pragma once

#include "velmora_foundation/core/text/count_words.h"

namespace velmora {

// The counter's texts that hold a count, in the form each count takes ("{n}" is the count).
namespace pos_counts {
// A held order resumed without the items the menu no longer has.
inline constexpr CountWords resumeSkipped{u"{n} صنف لم يعد في القائمة وتُرك",
                                          u"{n} صنفان لم يعودا في القائمة وتُركا",
                                          u"{n} أصناف لم تعد في القائمة وتُركت",
                                          u"{n} صنفاً لم تعد في القائمة وتُركت",
                                          u"{n} plat n’est plus au menu",
                                          u"{n} plats ne sont plus au menu",
                                          u"{n} item no longer on the menu was skipped",
                                          u"{n} items no longer on the menu were skipped"};
// The operations of this computer's queue that wait to be sent.
inline constexpr CountWords syncPending{u"{n} عملية بانتظار الإرسال",        u"{n} عمليتان بانتظار الإرسال",
                                        u"{n} عمليات بانتظار الإرسال",       u"{n} عملية بانتظار الإرسال",
                                        u"{n} opération en attente d’envoi", u"{n} opérations en attente d’envoi",
                                        u"{n} operation waiting to sync",    u"{n} operations waiting to sync"};
// The waiting operations that keep failing, the oldest made at {h} and failing for {e}.
inline constexpr CountWords syncStuck{u"{n} عملية لم تُرسل منذ {h}: {e}",
                                      u"{n} عمليتان لم تُرسلا منذ {h}: {e}",
                                      u"{n} عمليات لم تُرسل منذ {h}: {e}",
                                      u"{n} عملية لم تُرسل منذ {h}: {e}",
                                      u"{n} opération toujours pas envoyée depuis {h} : {e}",
                                      u"{n} opérations toujours pas envoyées depuis {h} : {e}",
                                      u"{n} operation still not sent since {h}: {e}",
                                      u"{n} operations still not sent since {h}: {e}"};
// The operations another user left waiting on this computer.
inline constexpr CountWords syncOthers{
    u"{n} عملية لمستخدم آخر تنتظر على هذا الحاسوب، وتُرسل عند دخوله",
    u"{n} عمليتان لمستخدم آخر تنتظران على هذا الحاسوب، وتُرسلان عند دخوله",
    u"{n} عمليات لمستخدم آخر تنتظر على هذا الحاسوب، وتُرسل عند دخوله",
    u"{n} عملية لمستخدم آخر تنتظر على هذا الحاسوب، وتُرسل عند دخوله",
    u"{n} opération d’un autre utilisateur attend sur cet ordinateur ; elle part quand il se connecte",
    u"{n} opérations d’un autre utilisateur attendent sur cet ordinateur ; elles partent quand il se connecte",
    u"{n} operation of another user waits on this computer; it is sent when that user signs in",
    u"{n} operations of another user wait on this computer; they are sent when that user signs in"};
// Waiting operations that could not be read, their text kept aside in the file {f}.
inline constexpr CountWords queueUnread{
    u"تعذّرت قراءة {n} عملية منتظرة. حُفظ نصّها جانباً في {f}",
    u"تعذّرت قراءة {n} عمليتين منتظرتين. حُفظ نصّهما جانباً في {f}",
    u"تعذّرت قراءة {n} عمليات منتظرة. حُفظ نصّها جانباً في {f}",
    u"تعذّرت قراءة {n} عملية منتظرة. حُفظ نصّها جانباً في {f}",
    u"{n} opération en attente est illisible. Son texte a été mis de côté dans {f}",
    u"{n} opérations en attente sont illisibles. Leur texte a été mis de côté dans {f}",
    u"{n} waiting operation could not be read. Its text was kept aside in {f}",
    u"{n} waiting operations could not be read. Their text was kept aside in {f}"};
// The open tabs left unpaid when a shift closes.
inline constexpr CountWords openTabs{u"عندك {n} حساب مفتوح غير مدفوع",
                                     u"عندك {n} حسابان مفتوحان غير مدفوعين",
                                     u"عندك {n} حسابات مفتوحة غير مدفوعة",
                                     u"عندك {n} حساباً مفتوحاً غير مدفوع",
                                     u"{n} addition ouverte non payée",
                                     u"{n} additions ouvertes non payées",
                                     u"{n} unpaid open tab",
                                     u"{n} unpaid open tabs"};
} // namespace pos_counts

} // namespace velmora
