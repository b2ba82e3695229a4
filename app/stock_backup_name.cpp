/*
 * Formats a struct tm as a backup file name; tm_year counts from 1900 and tm_mon from 0, hence the
 * added 1900 and 1.
 */
#include "app/stock_backup_name.h"

std::string stock_backup_name(const std::tm& local_time)
{
    return "stock_" + std::to_string(local_time.tm_year + 1900) + "_" + std::to_string(local_time.tm_mon + 1) + "_" +
           std::to_string(local_time.tm_mday) + "_" + std::to_string(local_time.tm_hour) + "_" +
           std::to_string(local_time.tm_min) + "_" + std::to_string(local_time.tm_sec) + ".xml";
}
