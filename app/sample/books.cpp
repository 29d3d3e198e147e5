/*
 * Makes up a trading history for the sample company, day by day, and inserts it through one set of
 * statements. Books::write() puts in the master data, then runs some orders for each day; the
 * purchase, sale, plans and work orders of one order all derive from one Job, whose progress
 * follows from the days gone by. Open assemblies come next, and returns last, since they fill up
 * to the size asked for from the counters that write_document() keeps. All chance comes from one
 * Dice, so the order of the draws shapes the data.
 */
#include "app/sample/books.h"

#include "app/sample/catalogue.h"
#include "platform/text.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace dashboard::sample {
namespace {

/// Chance that is the same on every machine, which the standard distributions are not.
class Dice {
public:
    explicit Dice(quint64 seed) : state_(seed) {}

    // Both ends are included, and `high` must not be below `low`, or the divisor could be 0. The
    // state moves on even where one value is possible, as in between(0, 0).
    int between(int low, int high) {
        quint64 bits = state_ += 0x9e3779b97f4a7c15; // SplitMix64
        bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
        return low + int((bits ^ bits >> 31) % quint64(high - low + 1));
    }
    /// Favours the front of the list, so that rankings have leaders.
    int rank_in(const auto& list) {
        // The result stays below the size: 99 gives 99 * 169 = 16'731 of 17'000. In a list of 10,
        // percents up to 49 give the indexes 0 to 3, so half of the draws fall on the first four.
        const int percent = between(0, 99);
        return int(list.size()) * percent * (percent + 70) / 17'000;
    }
    const auto& pick(const auto& list) { return list[rank_in(list)]; }

private:
    quint64 state_;
};

/// The days from an order to its shipment, and the days that the customer was promised.
struct Pace {
    int days, promised;
};

/// The orders of a day take these in turn. The first goes through the whole plant that day and the third runs late,
/// so that every day has its receipts, output, sales and overdue work.
constexpr auto paces = std::to_array<Pace>({{0, 0}, {9, 13}, {16, 14}, {6, 9}, {12, 15}});
/// Percent of an ordinary month's business; February has the Spring Festival.
constexpr std::array season{92, 64, 96, 104, 112, 106, 94, 99, 115, 108, 121, 128};
/// The plant's capacity; further orders of a day get no plans and no work orders.
constexpr int made_to_order_a_day = 12;
// Three documents from write_purchase() and three from write_sale(). A change there has to be
// followed here, since write() derives the orders of a day from it.
constexpr int documents_an_order = 6;
// The mean of an order: three documents of four materials and three of two products make 18 lines
// in 6.
constexpr int lines_a_document = 3;

double yuan(int fen) {
    return fen / 100.0;
}

// Rounds down. Callers count on the clamp: they pass percents below 0 for work that has not begun
// and above 100 for work that is over.
int share(int whole, int percent) {
    return int(qint64(whole) * std::clamp(percent, 0, 100) / 100);
}

struct Line {
    const Article* article;
    int quantity;
    int price;        ///< In fen.
    Name made_into{}; ///< The product that a material is meant for.
    int delivered = 0;
    int bought = 0;
    int received = 0;
};
using Lines = std::vector<Line>;

int total_of(const Lines& lines) {
    int total = 0;
    for (const Line& line : lines) total += line.quantity * line.price;
    return total;
}

/// Who a document is with. Purchase orders hold the supplier's key; all other documents hold the name.
struct Party {
    std::string key;
    Name name, contact, handler;
};

struct Document {
    Name type, prefix;
    int day;
    int due = day;
    bool finished = true;
    int margin = 0;      ///< Percent of the total.
    int outstanding = 0; ///< Percent of the total.
};

/// A sales order with all that follows from it. Days count from the first day of the books.
struct Job {
    std::string serial; ///< Ends the number of each of its documents.
    int day = 0;
    int due = 0;
    int shipped = 0;
    int progress = 100; ///< Percent.
    Party customer{};
    std::string order{};
    std::string reference{}; ///< The customer's own number.

    bool finished() const { return progress == 100; }
    Name finish() const { return finished() ? "1" : "0"; }
    std::string number(Name prefix) const { return std::string(prefix) + serial; }
};

/// The assembly that a work order is a part of; all null for one that stands alone.
struct Parent {
    Name number, id, name, size;
};

std::string supplier_key(int supplier) {
    return "GYS" + std::to_string(101 + supplier);
}

class Books {
public:
    // Days are indexes from 0 to today_: with 365 days, today is index 364 and the first day lies
    // 364 days back.
    Books(SqliteFile& file, QDate today, CompanySize size)
        : file_(file), size_(size), first_day_(today.addDays(1 - size.days)), today_(size.days - 1) {
        // The longest promise is 15 days, so a due date reaches index today_ + 15 at most. A
        // longer pace must stay within these 30.
        constexpr int days_ahead = 30; // for due dates
        for (int day = 0; day <= today_ + days_ahead; ++day)
            dates_.push_back(date_text(first_day_.addDays(day)).toStdString());
    }

    void write() {
        write_master_data();
        // Whole orders only: 7300 documents over 365 days are 20 a day, which makes 3 orders.
        // write_returns() makes up the rest.
        const int orders_a_day = size_.documents / size_.days / documents_an_order;
        for (int day = 0; day <= today_; ++day) {
            // Seeded by the date, so that tomorrow's books tell the same story about today.
            dice_ = Dice(first_day_.addDays(day).toJulianDay());
            for (int position = 0; position < orders_a_day; ++position) write_job(day, position);
            write_work_reports(day, orders_a_day);
            expense_("castout", dates_[day], yuan(seasonal(day, dice_.between(400, 1100) * 100 * orders_a_day)));
        }
        write_assemblies();
        write_returns();
    }

private:
    void write_master_data() {
        file_.insert_into("config (name, setting)")("company", "恒驰机电");

        Statement product = file_.insert_into("product (p_id, p_name, p_sort, p_stop)");
        Statement stock = file_.insert_into("product_store (p_id, p_qty, p_price, p_total, p_lowqty)");
        const std::span<const Article> ranges[] = {products, materials, slow_movers, assemblies, components};
        for (const auto& range : ranges) {
            for (const Article& a : range) {
                product(a.id, a.name, a.category, "否");
                stock(a.id, a.stock, yuan(a.price), yuan(a.stock * a.price), a.warning_level);
            }
        }

        Statement category = file_.insert_into("product_sort (id, lvname, lvprt, sort)");
        for (int id = 1; const auto& [name, parent] : categories) {
            category(id, name, parent, id);
            ++id;
        }
        Statement supplier = file_.insert_into("supplier (s_id, s_name)");
        for (int index = 0; Name name : suppliers) supplier(supplier_key(index++), name);
    }

    /// Follows the season, and grows by an eighth a year.
    int seasonal(int day, int amount) const {
        const QDate date = first_day_.addDays(day);
        // Calendar years before today's. An amount of 1000 in March becomes 1000 * 96 * 8 / 800 =
        // 960 in this year and 768'000 / 900 = 853 in the last.
        const int years_ago = first_day_.addDays(today_).year() - date.year();
        return int(qint64(amount) * season[date.month() - 1] * 8 / (100 * (8 + years_ago)));
    }

    Party any_of(const auto& companies, const auto& handlers) {
        // The contact hangs on this index, so a company has the same one in all its documents:
        // index 7 gets contacts[2]. The handler is drawn anew each time.
        const int index = dice_.rank_in(companies);
        const Name name = companies[index];
        return {std::string(name), name, contacts[index % contacts.size()], dice_.pick(handlers)};
    }

    Job take_order(int day, int position) {
        // The due date below comes up to a quarter earlier than promised. Only the third pace
        // falls due before its shipment: 14 days less 0 to 3, against 16. The second has 13 less 0
        // to 3, which still covers its 9.
        const Pace pace = paces[position % paces.size()];
        const std::string& date = dates_[day];
        // Two digits each of year, month and day, cut from the offsets 2, 5 and 8 of the date
        // text, then the position counted from 1: the first order of a day ends in 01, the tenth
        // in 10.
        const std::string serial = date.substr(2, 2) + date.substr(5, 2) + date.substr(8, 2) +
                                   (position < 9 ? "0" : "") + std::to_string(position + 1);
        // Reaches 100 exactly when `pace.days` days have passed, so a job is finished from its
        // shipment on. The 2 lets work start above 0: at the nine-day pace it stands at 200 / 11 =
        // 18 on the first day and at 1000 / 11 = 90 eight days later.
        const int on_schedule = 100 * (today_ - day + 2) / (pace.days + 2);
        // Drawn even for a finished job. Were it skipped, the later draws would shift, and the
        // same order would change its customer and reference on the day it is shipped.
        const int lagging = share(on_schedule, dice_.between(30, 110));
        return {.serial = serial,
                .day = day,
                .due = day + pace.promised - dice_.between(0, pace.promised / 4),
                .shipped = day + pace.days,
                .progress = on_schedule >= 100 ? 100 : lagging,
                .customer = any_of(customers, salesmen),
                .order = "XD" + serial,
                .reference = "PO" + std::to_string(dice_.between(10'000, 99'999))};
    }

    /// Two products, each made from two materials.
    void write_job(int day, int position) {
        const Job job = take_order(day, position);
        Lines goods, parts;
        // The step of 1 to 3 is less than the number of products, so the two lines never name the
        // same one, even where the index wraps round.
        int product = dice_.rank_in(products);
        for (int line = 0; line < 2; ++line, product += dice_.between(1, 3)) {
            const Article& article = products[product % products.size()];
            // A multiple of 5, so that the fifths taken later for bought and outsourced pieces
            // come out even.
            const int quantity = 5 * seasonal(day, dice_.between(4, 13));
            // Down to 92 percent of the list price, then cut to whole yuan: 6800 fen at 93 percent
            // are 6324 and become 6300.
            const int discounted = share(article.price, dice_.between(92, 100));
            goods.push_back({&article, quantity, discounted - discounted % 100});
            const int material = dice_.rank_in(materials);
            for (const int index : {material, material + dice_.between(1, 3)}) {
                const Article& part = materials[index % materials.size()];
                parts.push_back({&part, quantity + 5 * dice_.between(0, 4), part.price, article.id});
            }
        }
        // Purchase and sale change copies of the lines, so the plans below still see the full
        // quantities.
        write_purchase(job, parts);
        write_sale(job, goods);
        if (position >= made_to_order_a_day) return;
        write_material_plan(job, parts);
        write_production(job, goods);
    }

    /// Material arrives and is issued in the first half of a job.
    void write_purchase(const Job& job, Lines parts) {
        const Party supplier = any_of(suppliers, buyers);
        Party by_key = supplier;
        by_key.key = supplier_key(int(std::ranges::find(suppliers, supplier.name) - suppliers.begin()));
        const int arrival = (job.day + job.shipped) / 2;
        const bool arrived = arrival <= today_;
        for (Line& part : parts) {
            // Before the arrival, deliveries run at 1.0 to 2.2 times the progress, but at 90
            // percent at most: a job at 30 gives 30 to 66.
            const int percent = std::min(90, job.progress * dice_.between(10, 22) / 10);
            part.delivered = arrived ? part.quantity : share(part.quantity, percent);
        }
        write_document(job, {"buy", "CD", job.day, arrival, arrived}, by_key, parts);
        write_document(job, {.type = "buyin", .prefix = "CR", .day = arrival, .outstanding = unpaid(arrival)}, supplier,
                       parts);
        // Must follow the two purchase documents, which carry the full quantity; the workshop
        // draws 70 to 100 percent of it.
        for (Line& part : parts) part.quantity = share(part.quantity, dice_.between(70, 100));
        write_document(job, {"kcout", "LL", arrival}, workshop_, parts);
    }

    /// Goods are finished, and then shipped, towards the end of a job.
    void write_sale(const Job& job, Lines goods) {
        for (Line& line : goods) {
            line.bought = dice_.between(0, 3) == 0 ? line.quantity / 5 : 0;
            // Receipts begin above 50 percent of progress and deliveries above 66, and both end at
            // 100, so no more is delivered than received: at 80, 60 percent are received and 40
            // delivered.
            line.received = share(line.quantity, 2 * job.progress - 100);
            line.delivered = share(line.quantity, 3 * job.progress - 200);
        }
        write_document(job, {"order", "XD", job.day, job.due, job.finished()}, job.customer, goods);
        write_document(job, {"kcin", "RK", job.shipped}, workshop_, goods);
        write_document(job,
                       {.type = "sale",
                        .prefix = "XS",
                        .day = job.shipped,
                        .margin = dice_.between(24, 40),
                        .outstanding = unpaid(job.shipped)},
                       job.customer, goods);
    }

    /// The percentage of an invoice that is still open: most are settled within four months.
    int unpaid(int day) {
        // Falls by one point every two days: 10 to 40 percent after 60 days and nothing after 140,
        // save for the one invoice in twelve that keeps at least 30.
        const int percent = dice_.between(40, 70) - (today_ - day) / 2;
        return std::max(percent, dice_.between(0, 11) == 0 ? 30 : 0);
    }

    void write_document(const Job& job, const Document& document, const Party& party, const Lines& lines) {
        // Callers hand over documents of future days too and count on this. It stands before the
        // counters, so that a return makes up for each document left out.
        if (document.day > today_) return;
        const std::string number = job.number(document.prefix);
        const std::string& date = dates_[document.day];
        const int total = total_of(lines);
        const int outstanding = share(total, document.outstanding);
        // Only a sale splits what is paid. The last part is the remainder, so rounding loses
        // nothing: a total of 10'000 with 3000 outstanding gives 1400 in advance, 3500 on delivery
        // and 2100 afterwards.
        const int paid = document.type == "sale" ? total - outstanding : 0;
        const int in_advance = share(paid, 20);
        const int on_delivery = share(paid, 50);
        document_(number, document.type, "1", document.finished ? "1" : "0", date, dates_[document.due], party.key,
                  party.name, party.contact, party.handler, party.handler, job.reference, "", yuan(total),
                  yuan(share(total, document.margin)), yuan(outstanding), yuan(on_delivery),
                  yuan(paid - in_advance - on_delivery), yuan(in_advance));
        for (const Line& line : lines) {
            const Article& a = *line.article;
            line_(number, a.id, a.id, a.name, a.size, a.unit, a.colour, a.brand, job.order, line.made_into,
                  line.quantity, yuan(line.price), yuan(line.quantity * line.price), line.delivered, 0, line.bought,
                  line.received);
        }
        if (outstanding > 0) (document.type == "sale" ? receivable_ : payable_)(date, yuan(outstanding));
        ++documents_written_;
        lines_written_ += int(lines.size());
    }

    void write_material_plan(const Job& job, const Lines& parts) {
        const std::string number = job.number("WL");
        material_plan_(number, dates_[job.day], "1", job.finish());
        for (const Line& part : parts) {
            const Article& a = *part.article;
            // Issue runs ahead of progress by a factor of 1.0 to 1.8, and share() stops it at the
            // plan: a job at 50 has 50 to 90 percent issued.
            const int percent = job.progress * dice_.between(10, 18) / 10;
            // What was issued over the plan goes back to the store within a week of the shipment.
            const bool too_much =
                &part == &parts.front() && job.finished() && today_ - job.shipped < 7 && job.day < job.shipped;
            // In a finished job the share is the whole quantity, so the 5 come on top of the plan.
            // The test for the first line compares addresses, so the loop must take its lines by
            // reference.
            material_plan_line_(number, a.id, a.name, a.size, a.unit, a.colour, a.brand, job.order, part.made_into,
                                part.quantity, share(part.quantity, percent) + (too_much ? 5 : 0));
        }
    }

    void write_production(const Job& job, const Lines& goods) {
        const std::string number = job.number("SC");
        plan_(number, dates_[job.day], "1", job.finish(), job.customer.name, job.reference);
        for (char suffix = 'A'; const Line& line : goods) {
            const Article& a = *line.article;
            // Taken off the target from the start but shown only when the job is finished, when
            // both add up to the order: 100 with 8 written off ends as 92 and 8.
            const int written_off = share(line.quantity, dice_.between(0, 12));
            plan_line_(number, a.id, a.name, a.size, a.unit, a.colour, a.brand, job.order, line.quantity,
                       share(line.quantity - written_off, job.progress), job.finished() ? written_off : 0);
            if (dice_.between(0, 2) == 0) outsourced_(job.order, a.id, line.quantity / 5);
            write_work_order(job, job.number("GD") + suffix++, a, line.quantity, dice_.between(3, 7), {});
        }
    }

    void write_work_order(const Job& job, const std::string& number, const Article& a, int quantity, int stages,
                          const Parent& parent) {
        work_order_(number, parent.number, job.order, dates_[job.day], dates_[job.due], "1", job.finish(),
                    job.customer.name, job.reference, a.id, a.name, a.size, parent.id, parent.name, parent.size,
                    quantity, quantity / 50);
        // Work moves down the route as a wave, three stages wide.
        const int front = job.progress * (stages + 2);
        // Each stage starts 100 points of `front` after the one before and takes 300. With 5
        // stages at 60 percent, `front` is 420 and the stages stand at 100, 100, 73, 40 and 6
        // percent. The 2 added above brings the last stage to 300 / 3 = 100 at full progress.
        // `stages` must not exceed the size of work_stages.
        for (int stage = 0; Name name : std::span(work_stages).last(stages)) {
            const int handled = share(quantity, (front - 100 * stage) / 3);
            const int scrap = share(handled, dice_.between(0, 7));
            work_stage_(number, ++stage, name, quantity, handled - scrap, scrap, 0);
        }
    }

    void write_work_reports(int day, int orders) {
        for (int skill = 30; Name worker : workers) {
            const int output = seasonal(day, orders * (skill + dice_.between(20, 50)));
            work_report_(dates_[day], worker, output, 1 + share(output, dice_.between(0, 3)));
            skill -= 5;
        }
    }

    /// Open parent work orders, numbered from "ZP-0001", each with a child for every component.
    void write_assemblies() {
        for (int index = 1; const Article& assembly : assemblies) {
            const std::string number = "ZP-000" + std::to_string(index);
            const int quantity = 40 * index++;
            // Lends its customer, dates and order number. In books of at least a week it was taken
            // six days ago at the nine-day pace, so it falls due 4 to 7 days from today.
            Job job = take_order(std::max(0, today_ - 6), 1);
            job.progress = 15;
            write_work_order(job, number, assembly, quantity, 3, {});
            for (int child = 0; const Article& component : components) {
                // From 85 down to 25 for the sixth component, so none is finished. A ninth would
                // fall below 0.
                job.progress = 85 - 12 * child;
                write_work_order(job, number + "-" + std::to_string(child + 1), component, quantity,
                                 int(work_stages.size()) - child, {number, assembly.id, assembly.name, assembly.size});
                ++child;
            }
        }
    }

    /// Small returns, spread evenly, make up the number of documents and of lines.
    void write_returns() {
        // Where the orders have filled the size already, this is not above 0 and the loop, which
        // divides by it, does not run.
        const int count = size_.documents - documents_written_;
        for (int index = 0; index < count; ++index) {
            const Job job{.serial = std::to_string(100'001 + index)};
            const int day = int(qint64(index + 1) * today_ / count);
            const bool by_customer = index % 2 == 0;
            // Spreads the missing lines over the returns still to come, from a counter that grows
            // with each: 25 lines for 10 returns give five of 2 and then five of 3. A return has
            // at least one line, even where none is missing.
            Lines lines(std::max(1, (size_.documents * lines_a_document - lines_written_) / (count - index)));
            for (Line& line : lines) {
                const Article& article = by_customer ? dice_.pick(products) : dice_.pick(materials);
                line = {&article, dice_.between(1, 4), article.price};
            }
            if (by_customer)
                write_document(job, {.type = "saleback", .prefix = "XT", .day = day, .margin = 30},
                               any_of(customers, salesmen), lines);
            else
                write_document(job, {"buyback", "CT", day}, any_of(suppliers, buyers), lines);
        }
    }

    // Must stay ahead of the statements, whose initializers use it: members are initialized in the
    // order of their declaration.
    SqliteFile& file_;
    const CompanySize size_;
    const QDate first_day_;
    const int today_;
    const Party workshop_{"生产车间", "生产车间", "高主任", "许仓管"};
    std::vector<std::string> dates_;
    Dice dice_{0};
    int documents_written_ = 0;
    int lines_written_ = 0;

    // Columns here and values in write_document() match by position, so a change in one needs the
    // same in the other.
    Statement document_ = file_.insert_into(
        "main (num, type, flag, finish, mdate, paydate, customer, company, keyman, handing, postman, pzh, content, "
        "total, profit, qkall, get, afterpay, beforepay)");
    Statement line_ = file_.insert_into(
        "main_product (num, p_id, p_code, p_name, p_size, p_int, p_color, p_brand, orderid, p_idprt, p_qty, p_price, "
        "p_total, p_outed, p_endqty, p_buy, p_in)");
    Statement material_plan_ = file_.insert_into("material_plan (num, mdate, flag, finish)");
    Statement material_plan_line_ = file_.insert_into(
        "material_plan_product (num, p_id, p_name, p_size, p_int, p_color, p_brand, p_orderid, p_idprt, p_qty, "
        "p_outed)");
    Statement plan_ = file_.insert_into("product_plan (num, mdate, flag, finish, customer, pzh)");
    Statement plan_line_ = file_.insert_into(
        "product_plan_product (num, p_id, p_name, p_size, p_int, p_color, p_brand, p_orderid, p_qty, p_outed, "
        "p_endqty)");
    Statement outsourced_ = file_.insert_into("product_plan_product_wf (p_orderid, p_id, p_qty)");
    Statement work_order_ = file_.insert_into(
        "make_task (num, numprt, orderid, mdate, p_enddate, flag, finish, customer, pzh, p_id, p_name, p_size, "
        "p_idprt, "
        "p_nameprt, p_sizeprt, p_qty, p_lossqty)");
    Statement work_stage_ =
        file_.insert_into("make_task_workstage (num, sort, workstage, p_qty, p_yjgqty, p_badqty, p_endqty)");
    Statement work_report_ = file_.insert_into("workjob (mdate, person, outqty, badqty)");
    Statement receivable_ = file_.insert_into("customer_come (c_date, c_qk)");
    Statement payable_ = file_.insert_into("supplier_come (s_date, s_qk)");
    Statement expense_ = file_.insert_into("castinout (type, mdate, total)");
};

} // namespace

// The statements live in this temporary, so they are gone before write_up_to() builds the indexes
// and commits.
void write_books(SqliteFile& file, QDate today, CompanySize size) {
    Books(file, today, size).write();
}

} // namespace dashboard::sample
