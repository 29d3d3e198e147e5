#pragma once

namespace dashboard {

/// A small warehouse for both of its dashboards, as of 2024-03-15.
inline constexpr char warehouse_ledger[] = R"(
    insert into dashpanel (userid, storedate, storesort, defaultpage) values
        ('admin', '本月', '五金;空;;O''Neil;未估价;五金;', 'sale');
    insert into product (p_id, p_sort) values ('A', '五金'), ('B', 'O''Neil'), ('C', '未估价'), ('D', '空');
    insert into product_store (p_id, p_qty, p_lowqty, p_total) values
        ('A', 5, 5, 3000000000), ('A', 6, 5, 0.5), ('B', -1, 0, -7), ('C', null, 5, null), ('C', 0, null, null);

    -- K2 is the number of two documents in March and of one in January.
    insert into main (num, type, flag, mdate) values
        ('K1', 'kcout', '1', '2024-02-29'), ('K2', 'kcout', '1', '2024-03-01'), ('K2', 'kcout', '1', '2024-03-15'),
        ('K2', 'kcout', '1', '2024-01-31'), ('K3', 'kcout', '0', '2024-03-02'), ('K4', 'kcout', '1', '2023-12-31'),
        ('I1', 'buyin', '1', '2024-03-10'), ('I2', 'buyin', '1', '2024-12-31');
    insert into main_product (num, p_name, p_qty) values
        ('K1', '螺栓', 100), ('K2', '螺栓', 12.4), ('K2', '钢板', 12.6), ('K3', '钢板', 999), ('K4', null, 7),
        ('I1', '钢板', 2.5), ('I2', '螺栓', 40), ('K9', '螺栓', 55); -- K9 is no document

    insert into supplier values ('S1', '宏达');
    insert into main (num, type, flag, finish, paydate, customer, company) values
        ('B1', 'buy', '1', '1', '2024-03-20', 'S1', '宏达公司'), ('B2', 'buy', '1', '0', '2024-04-01', 'S9', null),
        ('B3', 'buy', '0', '0', null, null, null), ('O1', 'order', '1', '1', null, null, null);
    insert into main_product (num, p_id, p_code, p_qty, p_outed, p_endqty) values
        ('B1', 'A', 'A-1', 3, 1, 0.5), ('B1', 'closed', null, 0.8, 0.1, 0.7), ('B1', 'unknown', null, 5, 0, null),
        ('B2', 'B', 'B-1', 1000.3, 999.5, 0), ('B3', 'A', null, 9, 0, 0), ('O1', 'A', null, 2, 1, 0);

    insert into material_plan (num, mdate, flag, finish) values
        ('M1', '2024-03-01', '1', '0'), ('M2', '2024-03-02', '1', '1'), ('M3', '2024-03-03', '0', '0');
    insert into material_plan_product (num, p_id, p_qty, p_outed) values
        ('M1', 'A', 4.5, -1), ('M1', 'B', 4, 4), ('M1', 'C', 4, 5), ('M2', 'A', 4, 0), ('M2', 'B', 4, 6),
        ('M2', 'C', 4, 7), ('M3', 'A', 4, 0), ('M3', 'B', 4, 9);
    insert into product_plan (num, flag, finish) values ('P1', '1', '0'), ('P2', '1', '1');
    insert into product_plan_product (num, p_qty, p_outed, p_endqty) values
        ('P1', 5, 1, 4), ('P1', 5, 5, 0), ('P2', 5, 0, 0))";

/// The settings choose 2,500 categories, 类0000 to 类2499. Every third from 类0494 on, 669 of them, has a product whose
/// stock is worth its number: 494, 497 and so on up to 2,498.
inline constexpr char many_categories_ledger[] = R"(
    insert into dashpanel (userid) values ('admin');
    with recursive category(i, storesort) as (
        select 0, '类0000;' union all select i + 1, storesort || printf('类%04d;', i + 1) from category where i < 2499)
    update dashpanel set storesort = (select storesort from category where i = 2499);
    with recursive category(i) as (select 494 union all select i + 3 from category where i < 2498)
    insert into product (p_id, p_sort) select 'P' || i, printf('类%04d', i) from category;
    insert into product_store (p_id, p_qty, p_total) select p_id, 1, substr(p_id, 2) from product)";

} // namespace dashboard
