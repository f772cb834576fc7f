/* pid.c: a PID speed controller in fixed-point int arithmetic (gains in
   sixteenths, the integral clamped, the output limited) driving a
   first-order plant model toward a changing set point. */
#include "bench.h"

struct pid {
    int kp, ki, kd;  /* gains, 1/16 */
    int integral;
    int previous_error;
    int output_limit;
    int integral_limit;
};

static int clamp(int v, int limit) {
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}

static int pid_step(struct pid *c, int set_point, int measured) {
    int error = set_point - measured;
    int derivative = error - c->previous_error;
    int output;
    c->previous_error = error;
    c->integral = clamp(c->integral + error, c->integral_limit);
    output = (c->kp * error + c->ki * (c->integral >> 2) + c->kd * derivative) >> 4;
    return clamp(output, c->output_limit);
}

struct pid controller;

int main(void) {
    unsigned checksum = 0;
    int speed = 0, step;
    controller.kp = 12;
    controller.ki = 2;
    controller.kd = 3;
    controller.output_limit = 1000;
    controller.integral_limit = 2000;
    for (step = 0; step < 600; step++) {
        int set_point = step < 200 ? 500 : step < 400 ? -300 : 120;
        int drive = pid_step(&controller, set_point, speed);
        /* The plant: speed follows the drive with a time constant of 8 steps. */
        speed += (drive - speed) >> 3;
        checksum = (checksum << 1 | checksum >> 15) + (unsigned)speed;
    }
    RESULT(checksum, 0x38da);
}
