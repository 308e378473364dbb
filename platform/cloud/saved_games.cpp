/*
 * Turns sign-in and request statuses into fixed words for log lines, with one overload for each
 * enum. The returned views point at string literals, so they stay valid for the whole run.
 */
#include "platform/cloud/saved_games.h"

namespace rot::cloud {

std::string_view statusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::NetworkError:
            return "NetworkError";
        case SignInStatus::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view statusName(RequestStatus status) {
    switch (status) {
        case RequestStatus::Success:
            return "Success";
        case RequestStatus::Timeout:
            return "Timeout";
        case RequestStatus::NotSignedIn:
            return "NotSignedIn";
        case RequestStatus::BadInput:
            return "BadInput";
        case RequestStatus::InternalError:
            return "InternalError";
    }
    return "Unknown";
}

}  // namespace rot::cloud
